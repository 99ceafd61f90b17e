// The password rules shared by every program.
#include "frame/records/passwords.h"

#include "frame/base/text.h"

namespace keda {

std::string passwordProblem(std::string_view password) {
  if (password.size() != kPasswordLength) return "A password has exactly three characters";
  if (password.find(' ') != std::string_view::npos) return "A password holds no blanks";
  // Compared in capitals, so "aBA" is refused just as "ABA" is. The length check has to come
  // first: it makes sure there is a first and a last character to take.
  if (upperCase(password.substr(0, 1)) == upperCase(password.substr(kPasswordLength - 1, 1)))
    return "The first and last characters of a password must differ";
  return "";
}

std::string passwordPairProblem(std::string_view operatorPassword,
                                std::string_view supervisorPassword) {
  // The passwords are compared whole, so "Ab1" and "aB1" clash, and so do two empty ones.
  if (upperCase(operatorPassword) == upperCase(supervisorPassword))
    return "The Operator's and the Supervisor's passwords must differ";
  return "";
}

}  // namespace keda
