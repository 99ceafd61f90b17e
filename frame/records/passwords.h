// The rules every password of the Books keeps, wherever one is set (new Books,
// the settings screen) or checked: three characters without blanks, the first
// and the last different, and the Operator's different from the Supervisor's.
// Case never counts: passwords are compared in capitals, as they are typed at
// the loader. Only the rules live here; the hashes are in frame/library/passwordhash.
#pragma once

#include <string>
#include <string_view>

namespace keda {

inline constexpr size_t kPasswordLength = 3;

// "" when the password may be used, otherwise what is wrong with it.
std::string passwordProblem(std::string_view password);

// "" when the Operator's and the Supervisor's passwords differ (without regard
// to case), otherwise what is wrong. Each password is checked on its own with
// passwordProblem.
std::string passwordPairProblem(std::string_view operatorPassword,
                                std::string_view supervisorPassword);

}  // namespace keda
