/*
 * Maps the four request methods to the upper-case words of an HTTP request line; a value outside
 * the enum reads as GET.
 */
#pragma once
#include <string_view>

namespace Engine::Net {

enum class HttpMethod { Get, Post, Put, Delete };

constexpr std::string_view MethodName(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Delete:
        return "DELETE";
    }
    return "GET";
}

} // namespace Engine::Net
