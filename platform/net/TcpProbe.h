#pragma once
// The connectivity probe over POSIX sockets: a non-blocking connect to each
// address the host resolves to, until one connects or the time-out is spent.
// The host name is resolved first with getaddrinfo, which the time-out cannot
// bound; a literal address or "localhost" resolves at once.
#include <string>

#include "platform/Http.h"

namespace mg::platform {

class TcpProbe : public Probe {
 public:
  bool canConnect(const std::string& host, int port, int timeoutMs) override;
};

}  // namespace mg::platform
