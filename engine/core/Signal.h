// Signal<Args...>: an SDK-style event with handlers added and removed at run time. A handler
// may remove itself (or others) while the signal is being raised.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Handler handler) {
        Id id = next_++;
        handlers_.push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    int count() const { return static_cast<int>(handlers_.size()); }

    void Raise(Args... args) {
        std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) {
            bool stillThere = std::any_of(handlers_.begin(), handlers_.end(),
                                          [&](const Entry& h) { return h.id == e.id; });
            if (stillThere) (*e.handler)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> handlers_;
    Id next_ = 1;
};

}  // namespace engine
