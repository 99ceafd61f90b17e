// Passwords are kept only as salted hashes (Argon2id through libsodium); the
// clear text is never stored, shown or logged. Comparison ignores case. The
// rules a password keeps are in frame/records/passwords.h.
#pragma once

#include <string>
#include <string_view>

namespace keda {

// The hash text of a password (at most 127 characters).
std::string hashPassword(std::string_view password);
bool passwordMatches(std::string_view hash, std::string_view password);

}  // namespace keda
