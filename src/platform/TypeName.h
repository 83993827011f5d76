/*
 * Gives a type's readable name by demangling its typeid name and cutting everything up to the last
 * "::"; if demangling fails, the raw name is used.
 */
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Platform {

// The unqualified name of a class, "DataUtility" for Crashyard::DataUtility.
template <class T>
std::string TypeName() {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer must go back through free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    const auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace Platform
