#pragma once
// The request pass: the device clock in seconds since 1970, as decimal text.
#include <string>

#include "platform/Device.h"

namespace mg::app {

std::string getPass(const platform::Device& device);

}  // namespace mg::app
