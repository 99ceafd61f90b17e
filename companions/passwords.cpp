// Salted password hashes.
#include "companions/passwords.h"

#include <sodium.h>

#include <stdexcept>

#include "frame/text.h"

namespace keda {

namespace {

void startSodium() {
  // The static runs sodium_init once, on the first call; its result 1, already initialised, also
  // counts as ready.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("the password library cannot start");
}

}  // namespace

std::string hashPassword(std::string_view password) {
  startSodium();
  // Folded to upper case, so "abc" and "ABC" are one password; passwordMatches must fold the same
  // way or stored hashes stop matching.
  std::string clear = upperCase(password);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, clear.data(), clear.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("not enough memory to hash a password");
  // The zero-terminated text carries its own salt and cost settings, so verifying needs only this
  // string.
  return out;
}

bool passwordMatches(std::string_view hash, std::string_view password) {
  startSodium();
  std::string h = trimRight(hash);
  // A blank hash matches no password, not even an empty one.
  if (h.empty()) return false;
  std::string clear = upperCase(password);
  return crypto_pwhash_str_verify(h.c_str(), clear.data(), clear.size()) == 0;
}

std::string passwordProblem(std::string_view password) {
  if (password.size() != 3) return "A password has exactly three characters";
  if (password.find(' ') != std::string_view::npos) return "A password holds no blanks";
  // Case is ignored here as in the hash: "aBA" is refused like "ABA".
  if (upperCase(password.substr(0, 1)) == upperCase(password.substr(2, 1)))
    return "The first and last characters of a password must differ";
  return "";
}

}  // namespace keda
