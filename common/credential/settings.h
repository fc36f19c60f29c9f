// Credential settings: the storage values and the device public key, read
// once from the environment (CUPS passes them to filters with SetEnv), with
// the built-in values as defaults. Never taken from job options or
// preferences.
#pragma once
#include <memory>
#include <string>

namespace kq::credential {

inline constexpr const char* kEnvStorageConstant1 = "KQ_STORAGE_CONSTANT1";  // 64 hex digits
inline constexpr const char* kEnvStorageConstant2 = "KQ_STORAGE_CONSTANT2";  // 64 hex digits
inline constexpr const char* kEnvStorageIV = "KQ_STORAGE_IV";                // 32 hex digits
inline constexpr const char* kEnvDevicePublicKey = "KQ_DEVICE_PUBLIC_KEY";   // path of a PEM RSA public key

struct CredentialSettings {
  unsigned char storageConstant1[32];
  unsigned char storageConstant2[32];
  unsigned char storageIV[16];
  // Device public key: Base64 of its DER SubjectPublicKeyInfo.
  std::string devicePublicKeyText;
  // Key type that goes with the key's size: 0 for 2048 bits, 1 for 3072.
  int deviceKeyType = 0;
  // False when a variable was set to something unusable; the scheme that
  // needs it must then not be used (there is no silent fallback).
  bool storageUsable = true;
  bool deviceKeyUsable = true;
};

// Reads the settings from the environment. Unset or empty variables take the
// built-in values; an unusable one is reported by name (never by value) on
// the diagnostic stream and marks its scheme unusable.
CredentialSettings LoadCredentialSettings();

// The settings of this process, read from the environment on first use.
std::shared_ptr<const CredentialSettings> CurrentCredentialSettings();

// Reads the environment again (tests, or a host that changed it).
void ReloadCredentialSettings();

// Reads a PEM RSA public key (SubjectPublicKeyInfo or PKCS #1) of 2048 or
// 3072 bits from `path` into its Base64 DER SubjectPublicKeyInfo text and key
// type. False when the file holds no such key.
bool LoadDevicePublicKeyFile(const char* path, std::string* text, int* keyType);

}  // namespace kq::credential
