#pragma once

#include <string>
#include <vector>

namespace Ferrowind
{
/// The hardware address of each network interface that has one, as hexadecimal digits.
std::vector<std::string> HardwareAddresses();
}
