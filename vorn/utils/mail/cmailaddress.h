#ifndef VORN_UTILS_MAIL_CMAILADDRESS_H
#define VORN_UTILS_MAIL_CMAILADDRESS_H

#include <string>

namespace vorn {

// A mail address with its display name.
struct CMailAddress {
  CMailAddress() {}
  CMailAddress(const std::string& address, const std::string& name = std::string())
      : myAddress(address), myName(name) {}

  std::string myAddress;
  std::string myName;
};

}  // namespace vorn

#endif
