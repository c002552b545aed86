#include "app/core/Pass.h"

#include "app/data/Requests.h"

namespace mg::app {

std::string getPass(const platform::Device& device) { return passText(device.nowSeconds()); }

}  // namespace mg::app
