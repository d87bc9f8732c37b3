#ifndef VORN_UTILS_MAIL_CMAILSUBJECT_H
#define VORN_UTILS_MAIL_CMAILSUBJECT_H

#include <string>

namespace vorn {

// The subject line of a mail, streamed into the mailer.
class CMailSubject {
 public:
  explicit CMailSubject(const std::string& subject) : mySubject(subject) {}
  virtual ~CMailSubject() {}

  const std::string& GetSubject() const { return mySubject; }

 private:
  std::string mySubject;
};

}  // namespace vorn

#endif
