/*
 * Remembers and recalls text values in two stores: the job's print settings, under the preference
 * key alone, and the system preferences, under the printer identifier followed by the key.
 * StoredForm and PlainForm sit between every public setter or getter and its store. Values of
 * password keys are encoded through the credential library on the way in and decoded on the way
 * out, while other values pass through unchanged. A credential failure is logged to stderr and
 * becomes false or an empty result, and the store is not written.
 */
#include "pde/framework/store/remembered_values.h"

#include <cstdio>

#include "common/credential/secblobenc.h"
#include "pde/framework/store/settings_store.h"

namespace kq::pde {
namespace {

void LogSetFailure(int code) { fprintf(stderr, "##JBA debug##  SetValueToPreference encode fail: %d \n", code); }

void LogGetFailure(int code) { fprintf(stderr, "##JBA debug## GetValueFromPreference encode fail: %d \n", code); }

// The text to store for `key`: encrypted for a password key. False after a
// logged encryption failure.
bool StoredForm(std::string_view key, std::string_view text, std::string* stored) {
  // A non-password key is stored verbatim, so an empty text is stored as empty.
  if (!IsPasswordPreferenceKey(key)) {
    stored->assign(text);
    return true;
  }
  const int code = ProtectRememberedPassword(text, stored);
  if (code != 0) {
    LogSetFailure(code);
    return false;
  }
  return true;
}

// The remembered value from its stored form. Nothing after a logged
// decryption failure.
std::optional<std::string> PlainForm(std::string_view key, std::optional<std::string> stored) {
  // An absent value and every non-password value pass through unchanged; only a present password
  // value is decoded.
  if (!stored || !IsPasswordPreferenceKey(key)) return stored;
  std::string password;
  const int code = RevealRememberedPassword(*stored, &password);
  if (code != 0) {
    LogGetFailure(code);
    return std::nullopt;
  }
  return password;
}

}  // namespace

bool IsPasswordPreferenceKey(std::string_view key) {
  // Exact, case-sensitive comparison against each listed key in turn.
  for (const char* k : kPasswordPreferenceKeys) {
    if (key == k) return true;
  }
  return false;
}

int ProtectRememberedPassword(std::string_view password, std::string* stored) {
  if (stored == nullptr) return -1;
  stored->clear();
  // An empty password gives an empty stored form without calling the encoder.
  // RevealRememberedPassword maps empty back to empty, so the pair round-trips.
  if (password.empty()) return 0;
  return kq::credential::EncodeStoragePasswordText(reinterpret_cast<const unsigned char*>(password.data()),
                                                   password.size(), stored);
}

int RevealRememberedPassword(std::string_view stored, std::string* password) {
  if (password == nullptr) return -1;
  password->clear();
  if (stored.empty()) return 0;
  // The buffer is one byte larger than the library's maximum cipher size. length passes the
  // buffer's capacity in and is read back as the number of plain bytes to copy.
  unsigned char plain[kq::credential::kMaxStorageCipher + 1];
  size_t length = sizeof plain;
  const int code = kq::credential::DecodeStoragePasswordText(stored.data(), stored.size(), plain, &length);
  if (code != 0) return code;
  password->assign(reinterpret_cast<const char*>(plain), length);
  return 0;
}

bool SetPreferenceToPrintSettings(PrintSettings* settings, std::string_view preferenceKey,
                                  std::string_view text) {
  if (settings == nullptr || preferenceKey.empty()) return false;
  std::string stored;
  if (!StoredForm(preferenceKey, text, &stored)) return false;
  // The key is copied into a std::string because the settings call takes a NUL-terminated string,
  // and a string_view need not be terminated.
  const std::string key(preferenceKey);
  // The value is written unlocked (false), and only status 0 counts as written.
  return SetValueToSettingsWithTicketKeyAndLock(stored.c_str(), settings, key.c_str(), false) == 0;
}

std::optional<std::string> GetPreferenceFromPrintSettings(const PrintSettings* settings,
                                                          std::string_view preferenceKey) {
  if (settings == nullptr || preferenceKey.empty()) return std::nullopt;
  return PlainForm(preferenceKey, settings->GetValue(preferenceKey));
}

bool SetPreferenceToSystem(Preferences* preferences, PreferenceScope scope, std::string_view printerId,
                           std::string_view preferenceKey, std::string_view text) {
  if (preferences == nullptr || preferenceKey.empty()) return false;
  std::string stored;
  if (!StoredForm(preferenceKey, text, &stored)) return false;
  // The printer identifier and key are joined with no separator: printer "P1" and key "Mode" give
  // "P1Mode", and an empty printerId leaves the bare key.
  std::string key(printerId);
  key += preferenceKey;
  return preferences->SetString(key, stored, scope) == 0;
}

bool SetPreferencesToSystem(Preferences* preferences, PreferenceScope scope, std::string_view printerId,
                            const std::vector<std::pair<std::string, std::string>>& values) {
  if (preferences == nullptr) return false;
  // Every pair is encoded before anything is written. An empty key or an encryption failure
  // anywhere rejects the whole batch, and the store stays untouched.
  std::vector<std::pair<std::string, std::string>> stored;
  stored.reserve(values.size());
  for (const auto& [key, text] : values) {
    if (key.empty()) return false;
    std::string form;
    // Password detection uses the bare key; only the stored key gets the printer prefix.
    if (!StoredForm(key, text, &form)) return false;
    stored.emplace_back(std::string(printerId) + key, std::move(form));
  }
  return preferences->SetStrings(stored, scope) == 0;
}

std::optional<std::string> GetPreferenceFromSystem(const Preferences* preferences, PreferenceScope scope,
                                                   std::string_view printerId, std::string_view preferenceKey) {
  if (preferences == nullptr || preferenceKey.empty()) return std::nullopt;
  std::string key(printerId);
  key += preferenceKey;
  // Whether to decode is decided on the bare preference key, as SetPreferenceToSystem decided
  // whether to encode.
  return PlainForm(preferenceKey, preferences->GetString(key, scope));
}

}  // namespace kq::pde
