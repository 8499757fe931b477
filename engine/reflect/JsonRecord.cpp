/*
 * Parses the text and hands each value to the reader of the field named by its key; bad text or a
 * root that is not an object is reported to the caller.
 */
#include "engine/reflect/JsonRecord.h"

#include "engine/reflect/ReadContext.h"

namespace engine {

bool MapJsonRecord(const TypeInfo& type, void* record, const std::string& text,
                   std::string* error) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = std::string("not valid JSON: ") + e.what();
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
        // The reader's result is dropped, so one refused value does not stop the keys after it.
        if (f) f->read(record, value, ctx);
    }
    return true;
}

}  // namespace engine
