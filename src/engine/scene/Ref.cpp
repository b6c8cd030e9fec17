/*
 * Supports references and guarded calls with readable type names, the error for a null reference
 * and the logging of a caught exception.
 */
#include "engine/scene/Ref.hpp"

#include "base/Log.hpp"

#include <cxxabi.h>

namespace Ferrowind
{
std::string TypeName(const std::type_info& type)
{
    // The demangler allocates with malloc, hence free; if it fails, the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    std::string name = readable ? readable.get() : type.name();
    // Cut before the last colon is sought, so that colons in template arguments do not count:
    // "a::B<c::D>" gives "B". Without a colon, npos + 1 is 0 and the whole name stays.
    name = name.substr(0, name.find_first_of("<*"));
    return name.substr(name.rfind(':') + 1);
}

void ThrowNullRef(const std::type_info& pointerType)
{
    throw std::logic_error("Used a null reference to " + TypeName(pointerType));
}

void LogCurrentException(const char* during)
{
    try
    {
        // Rethrows the exception being handled, so this may only be called from within a catch
        // block.
        throw;
    }
    catch (const std::exception& failure)
    {
        Log::Error("{} (in {})", failure.what(), during);
    }
}
}
