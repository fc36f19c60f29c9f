/*
 * Carries out the single crypto steps of the credential schemes on OpenSSL EVP: random bytes,
 * HMAC-SHA-256, AES-256-CBC in both directions and RSA-OAEP encryption. Both AES directions share
 * one helper that works in a scratch buffer and copies out only a complete result. Each failure
 * writes one Diag line and maps to code 2 or 99. Random bytes come from a process-wide replaceable
 * source that the setter and the generator share.
 */
#include "common/credential/secblobenc_internal.h"

#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/credential/diagnostics.h"

namespace kq::credential {
namespace {

// Read on every draw; nullptr selects RAND_bytes.
std::atomic<RandomSource> g_randomSource{nullptr};

// Deleters for the OpenSSL contexts used here.
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};

// Code of the newest OpenSSL error (its reason), and clears the queue.
int TakeErrorCode() {
  // Takes the newest error and then empties the queue, so a later failure does not report an older
  // error's reason; an empty queue yields 0.
  const unsigned long e = ERR_peek_last_error();
  ERR_clear_error();
  return static_cast<int>(ERR_GET_REASON(e));
}

// One AES-256-CBC pass in either direction through a scratch buffer, so the
// caller's buffer only ever receives a complete result that fits.
int AesPass(bool encrypt, int aesMode, const unsigned char* key, const unsigned char* iv, const unsigned char* data,
            size_t length, unsigned char* output, size_t* outputLength) {
  if (aesMode != kAesModeCbcPkcs7) {
    Diag("AES Error. Unsupported AES Mode.\n");
    return kSecBlobInvalidArgument;
  }
  // The bound keeps length plus one block within int, because OpenSSL takes lengths as int.
  if (key == nullptr || iv == nullptr || (data == nullptr && length > 0) || outputLength == nullptr ||
      length > static_cast<size_t>(INT32_MAX) - kAesBlockSize) {
    Diag("AES Error. Invalid argument.\n");
    return kSecBlobInvalidArgument;
  }
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  // Encryption adds 1 to 16 bytes of PKCS #7 padding, so one extra block always suffices;
  // decryption never produces more than its input.
  std::vector<unsigned char> scratch(length + kAesBlockSize);
  int n1 = 0;
  int n2 = 0;
  bool ok = ctx != nullptr;
  if (ok && encrypt) {
    // The && chain stops at the first call that fails, leaving n1 and n2 as far as they got; they
    // are used only when ok.
    ok = EVP_EncryptInit_ex2(ctx.get(), EVP_aes_256_cbc(), key, iv, nullptr) == 1 &&
         EVP_EncryptUpdate(ctx.get(), scratch.data(), &n1, data, static_cast<int>(length)) == 1 &&
         EVP_EncryptFinal_ex(ctx.get(), scratch.data() + n1, &n2) == 1;
  } else if (ok) {
    ok = EVP_DecryptInit_ex2(ctx.get(), EVP_aes_256_cbc(), key, iv, nullptr) == 1 &&
         EVP_DecryptUpdate(ctx.get(), scratch.data(), &n1, data, static_cast<int>(length)) == 1 &&
         EVP_DecryptFinal_ex(ctx.get(), scratch.data() + n1, &n2) == 1;
  }
  int rc = kSecBlobOk;
  const size_t produced = static_cast<size_t>(n1) + static_cast<size_t>(n2);
  if (!ok) {
    Diag("AES Error[%d]\n", TakeErrorCode());
    rc = kSecBlobCryptoFailure;
  } else if (output == nullptr || produced > *outputLength) {
    Diag("AES Error. Output buffer too small.\n");
    rc = kSecBlobInvalidArgument;
  } else {
    std::memcpy(output, scratch.data(), produced);
    *outputLength = produced;
  }
  // Runs on every path, failure included, so no plaintext stays in freed memory.
  OPENSSL_cleanse(scratch.data(), scratch.size());
  return rc;
}

}  // namespace

void SecBlobEncInternal_SetRandomSource(RandomSource source) { g_randomSource.store(source); }

int SecBlobEncInternal_GenerateRandom(int count, unsigned char* output) {
  // A count of 0 with a null output is accepted and asks the source for nothing.
  if (count < 0 || (output == nullptr && count > 0)) {
    Diag("Generate Random Error[%d]\n", -1);
    return kSecBlobCryptoFailure;
  }
  const RandomSource source = g_randomSource.load();
  const int ok = source != nullptr ? source(output, count) : RAND_bytes(output, count);
  if (ok != 1) {
    Diag("Generate Random Error[%d]\n", TakeErrorCode());
    return kSecBlobCryptoFailure;
  }
  return kSecBlobOk;
}

int SecBlobEncInternal_GenerateHMAC(const unsigned char* key, size_t keyLength, const unsigned char* message,
                                    size_t messageLength, unsigned char* output) {
  size_t produced = 0;
  // The one-shot MAC writes at most kHmacSize bytes, so output must hold 32; any other produced
  // length counts as failure.
  if (key == nullptr || message == nullptr || output == nullptr ||
      EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key, keyLength, message, messageLength, output,
                kHmacSize, &produced) == nullptr ||
      produced != kHmacSize) {
    Diag("HMAC Error[%d]\n", TakeErrorCode());
    return kSecBlobCryptoFailure;
  }
  return kSecBlobOk;
}

int SecBlobEncInternal_AESEncrypt(int aesMode, const unsigned char* key, const unsigned char* iv,
                                  const unsigned char* data, size_t length, unsigned char* output,
                                  size_t* outputLength) {
  return AesPass(true, aesMode, key, iv, data, length, output, outputLength);
}

int SecBlobEncInternal_AESDecrypt(int aesMode, const unsigned char* key, const unsigned char* iv,
                                  const unsigned char* data, size_t length, unsigned char* output,
                                  size_t* outputLength) {
  return AesPass(false, aesMode, key, iv, data, length, output, outputLength);
}

int SecBlobEncInternal_RSAEncrypt(EVP_PKEY* publicKey, const unsigned char* data, size_t length,
                                  unsigned char* output, size_t* outputLength) {
  // A null key leaves ctx null, which makes ok false below without any call on it.
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(
      publicKey != nullptr ? EVP_PKEY_CTX_new_from_pkey(nullptr, publicKey, nullptr) : nullptr);
  size_t needed = 0;
  const bool ok = ctx != nullptr && data != nullptr && output != nullptr && outputLength != nullptr &&
                  EVP_PKEY_encrypt_init(ctx.get()) == 1 &&
                  EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) == 1 &&
                  EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256()) == 1 &&
                  EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256()) == 1 &&
                  EVP_PKEY_encrypt(ctx.get(), nullptr, &needed, data, length) == 1 && needed <= *outputLength &&
                  EVP_PKEY_encrypt(ctx.get(), output, outputLength, data, length) == 1;
  if (!ok) {
    const unsigned long e = ERR_peek_last_error();
    // With an empty error queue there is no reason string, so a fixed text stands in.
    const char* what = e != 0 ? ERR_reason_error_string(e) : nullptr;
    Diag("RSA Error[%d] %s\n", static_cast<int>(ERR_GET_REASON(e)), what != nullptr ? what : "encryption refused");
    ERR_clear_error();
    return kSecBlobCryptoFailure;
  }
  return kSecBlobOk;
}

}  // namespace kq::credential
