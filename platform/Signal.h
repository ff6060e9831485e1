#pragma once
// A list of callbacks registered under ids, for services whose users add and remove handlers
// around every set-up. As with event handlers elsewhere: adding the same id twice calls it
// twice, remove() takes away the latest registration of an id, so "remove, then add" always
// leaves exactly one. Emitting works on a copy, so a handler may add or remove handlers, and a
// handler that throws is logged without stopping the others.

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace zumbrel {

template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    void add(std::string id, Handler handler) { handlers_.emplace_back(std::move(id), std::move(handler)); }

    bool remove(const std::string& id) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->first == id) {
                handlers_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    int count(const std::string& id) const {
        int n = 0;
        for (const auto& entry : handlers_) n += entry.first == id;
        return n;
    }
    int size() const { return static_cast<int>(handlers_.size()); }
    void clear() { handlers_.clear(); }

    void emit(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Log::debug("callback '" + id + "' failed: " + e.what());
            }
        }
    }

private:
    std::vector<std::pair<std::string, Handler>> handlers_;
};

} // namespace zumbrel
