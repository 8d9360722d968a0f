// State that belongs to one engine but is kept by a folder above the core, or a layer above the
// engine: the UI's list of canvases, the sprite cache, the framework's outbox bookkeeping. Each
// kind of part is made on first use and destroyed with its engine, so two engines in one process
// share none of it. A part is a plain struct that only its own folder names.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class EngineParts {
public:
    template <class T>
    T& Get() {
        std::unique_ptr<Part>& slot = parts[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*slot).value;
    }

private:
    struct Part {
        virtual ~Part() = default;
    };
    template <class T>
    struct Holder : Part {
        T value;
    };
    std::unordered_map<std::type_index, std::unique_ptr<Part>> parts;
};

}  // namespace engine
