#pragma once
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

namespace Engine {

// The readable, dot-separated name of a type ("Managers.HistoryManager"), as messages show it.
template <class T> std::string TypeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    const std::string raw = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    std::string name;
    name.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

} // namespace Engine
