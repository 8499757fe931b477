/*
 * Tracks where a JSON read stands, both for error messages and for references that must wait.
 * DeferRef copies the current position and Place steps; ResolveAll, called after reading, walks
 * those steps to each slot and runs its resolver. WriteRef produces the matching JSON.
 */
#include "engine/reflect/ReadContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextExcerpt.h"

namespace engine {

// The first error is kept, so an outer reader's later call cannot replace the more exact message.
bool ReadContext::Fail(const std::string& what) {
    if (!error.empty()) return false;
    std::string where = file.empty() ? std::string("JSON") : file;
    if (!objectPath.empty()) where += ": object '" + Excerpt(objectPath, 120) + "'";
    if (!component.empty()) where += ": " + Excerpt(component);
    if (!field.empty()) where += (component.empty() ? ": " : ".") + Excerpt(field, 80);
    error = where + ": " + what;
    return false;
}

ReadContext::Place::Place(ReadContext& ctx, Step step, const void* key) : ctx_(ctx) {
    ctx_.place_.push_back(PlaceStep{std::move(step), key});
}

ReadContext::Place::~Place() {
    ctx_.place_.pop_back();
}

void ReadContext::DeferRef(const std::string& id, Resolver resolver) {
    // With scope "door", "." becomes "door" and "hinge" becomes "door/hinge", while "/lamp"
    // ignores the scope and loses its slash below.
    std::string full = id;
    if (id == ".")
        full = scope;
    else if (!scope.empty() && id.rfind("/", 0) != 0)
        full = scope + "/" + id;
    if (!full.empty() && full[0] == '/') full = full.substr(1);
    deferred_.push_back(Deferred{full, file, objectPath, component, field, owner, root, place_,
                                 std::move(resolver)});
}

// Matches the outermost step, so references nested inside that field are dropped too.
void ReadContext::ForgetDeferred(ObjectHandle component, const void* key) {
    std::erase_if(deferred_, [&](const Deferred& d) {
        return d.owner == component && !d.place.empty() && d.place.front().key == key;
    });
}

void* ReadContext::Locate(const Deferred& d) const {
    void* at = d.root;
    // The owner is looked up afresh, giving null if it is gone.
    if (d.owner.index != 0)
        at = static_cast<void*>(dynamic_cast<Component*>(Object::Lookup(d.owner)));
    for (const PlaceStep& s : d.place) {
        if (!at) return nullptr;
        at = s.step(at);
    }
    return at;
}

bool ReadContext::ResolveAll(const std::function<GameObject*(const std::string& id)>& find) {
    // Resolvers run no reader, so nothing adds to the list while it is walked.
    for (auto& d : deferred_) {
        // Restores the position saved while reading, so that Fail names the field holding the
        // reference.
        file = d.file;
        objectPath = d.objectPath;
        component = d.component;
        field = d.field;
        void* slot = Locate(d);
        // The owner or list element no longer exists, so the reference is skipped without an
        // error.
        if (!slot) continue;
        GameObject* target = find(d.id);
        if (!target) return Fail("no object with id '" + Excerpt(d.id) + "'");
        if (!d.resolver(*target, slot, *this)) return false;
    }
    deferred_.clear();
    return true;
}

nlohmann::json WriteContext::WriteRef(const Object* target, const GameObject* owner,
                                      const char* component) {
    if (!target) return nullptr;
    auto it = ids.find(owner);
    if (it != ids.end()) {
        nlohmann::json j = {{"ref", "/" + it->second}};
        if (component) j["component"] = component;
        return j;
    }
    return {{"handle", {target->handle().index, target->handle().generation}}};
}

}  // namespace engine
