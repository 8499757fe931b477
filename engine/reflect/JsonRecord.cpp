/*
 * Parses a text and passes each root value whose key names a field to that field's reader, using a
 * lenient ReadContext.
 */
#include "engine/reflect/JsonRecord.h"

#include "engine/core/JsonFile.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

bool MapJsonRecord(const TypeInfo& type, void* record, const std::string& text,
                   std::string* error) {
    nlohmann::json doc;
    std::string parseError;
    if (!ParseJsonText(text, "JSON", doc, parseError)) {
        // "JSON: not valid JSON: ..." reads better without its first word.
        if (error) *error = parseError.substr(std::string_view("JSON: ").size());
        return false;
    }
    if (!doc.is_object()) {
        if (error) *error = "the JSON root is not an object";
        return false;
    }
    ReadContext ctx;
    ctx.lenient = true;
    for (auto& [key, value] : doc.items()) {
        const FieldInfo* f = type.FindField(key);
        // The reader's result is ignored, so one unusable value neither stops the later keys nor
        // makes the call return false.
        if (f) f->read(record, value, ctx);
    }
    return true;
}

}  // namespace engine
