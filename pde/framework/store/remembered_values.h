// The two stores of remembered values (the system preferences under a
// printer-qualified key, and the print settings under the preference key
// itself). Passwords are kept storage-encrypted and Base64-encoded in both.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ticket/ticket_keys.h"
#include "pde/platform/preferences.h"
#include "pde/platform/print_settings.h"

namespace kq::pde {

// The preference keys whose values are passwords.
inline constexpr const char* kPasswordPreferenceKeys[] = {
    keys::kPrintTypePasswordReference,          keys::kPrintTypeMBNPasswordReference,
    keys::kJBAUserPasswordTextEditReference,    keys::kJBAStoragePasswordTextEditReference,
    keys::kJBAAdminUserPasswordTextEditReference, keys::kJBAAdminStoragePasswordTextEditReference,
    keys::kJBAInputUserPasswordTextEditReference, keys::kJBAInputStoragePasswordTextEditReference,
};

// True for one of the password preference keys.
bool IsPasswordPreferenceKey(std::string_view key);

// Storage-encrypts a password and Base64-encodes it; an empty password stays
// empty. Returns 0 or the credential library's code.
int ProtectRememberedPassword(std::string_view password, std::string* stored);

// Reverses ProtectRememberedPassword. Returns 0 or the credential library's code.
int RevealRememberedPassword(std::string_view stored, std::string* password);

// Remembers `text` in the print settings under `preferenceKey` (unlocked),
// encrypted for a password key; true when written. An encryption failure is
// logged and nothing is written.
bool SetPreferenceToPrintSettings(PrintSettings* settings, std::string_view preferenceKey,
                                  std::string_view text);

// Recalls the value of `preferenceKey` from the print settings, decrypted for
// a password key; nothing when absent or when decryption fails (logged).
std::optional<std::string> GetPreferenceFromPrintSettings(const PrintSettings* settings,
                                                          std::string_view preferenceKey);

// Remembers `text` in the system preferences of `scope` under the printer
// identifier followed by `preferenceKey`, encrypted for a password key; true
// when written.
bool SetPreferenceToSystem(Preferences* preferences, PreferenceScope scope, std::string_view printerId,
                           std::string_view preferenceKey, std::string_view text);

// Remembers several (preference key, text) pairs as SetPreferenceToSystem
// does, in one change of the store; true when all were written.
bool SetPreferencesToSystem(Preferences* preferences, PreferenceScope scope, std::string_view printerId,
                            const std::vector<std::pair<std::string, std::string>>& values);

// Recalls a value remembered with SetPreferenceToSystem.
std::optional<std::string> GetPreferenceFromSystem(const Preferences* preferences, PreferenceScope scope,
                                                   std::string_view printerId, std::string_view preferenceKey);

}  // namespace kq::pde
