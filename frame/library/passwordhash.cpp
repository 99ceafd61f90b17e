// Salted password hashes.
#include "frame/library/passwordhash.h"

#include <sodium.h>

#include <stdexcept>

#include "frame/base/text.h"

namespace keda {

namespace {

void startSodium() {
  // Runs once, on the first call; a failure is remembered, so each later call throws too.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("the password library cannot start");
}

}  // namespace

std::string hashPassword(std::string_view password) {
  startSodium();
  // passwordMatches must fold case the same way, or stored hashes stop matching.
  std::string clear = upperCase(password);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, clear.data(), clear.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("not enough memory to hash a password");
  return out;
}

bool passwordMatches(std::string_view hash, std::string_view password) {
  startSodium();
  std::string h = trimRight(hash);
  // An empty hash matches no password, not even an empty one.
  if (h.empty()) return false;
  std::string clear = upperCase(password);
  // Salt and cost are read from the hash itself.
  return crypto_pwhash_str_verify(h.c_str(), clear.data(), clear.size()) == 0;
}

}  // namespace keda
