/*
 * Keeps recipient addresses as an ordered list: each Add appends, so duplicates stay, and merging
 * another list copies its addresses after the current ones.
 */
#ifndef VORN_UTILS_MAIL_CMAILRECIPIENTS_H
#define VORN_UTILS_MAIL_CMAILRECIPIENTS_H

#include <string>
#include <vector>

#include "vorn/utils/mail/cmailaddress.h"

namespace vorn {

// The addresses a mail goes to, in the order they were added.
class CMailRecipients {
 public:
  CMailRecipients() {}
  CMailRecipients(const std::string& address, const std::string& name) { Add(CMailAddress(address, name)); }

  void Add(const std::string& address) { Add(CMailAddress(address)); }
  void Add(const CMailAddress& address) { myAddresses.push_back(address); }
  // Copies the other list's addresses after these, in their order; the other list is unchanged.
  void Add(const CMailRecipients& others) {
    myAddresses.insert(myAddresses.end(), others.myAddresses.begin(), others.myAddresses.end());
  }

  const std::vector<CMailAddress>& GetAddresses() const { return myAddresses; }

 private:
  std::vector<CMailAddress> myAddresses;
};

}  // namespace vorn

#endif
