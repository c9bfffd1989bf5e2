/*
 * Wraps OpenSSL's EVP interface for AES-256, SHA-256 and HMAC-SHA-256 over Qt byte arrays. Each
 * cipher routine checks its lengths, takes a fresh context and chains init, update and final
 * through one ok flag, so the first failed step skips the rest and the context is freed on return.
 * Failures reach the caller in three ways: the GCM seal, the random source and the digests throw,
 * the open functions return nullopt, and the CBC seal returns an empty array.
 */
#include "core/crypto/crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace {
constexpr int nonceLength = 12;
constexpr int tagLength = 16;
constexpr int cbcBlockLength = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Holds null when OpenSSL cannot allocate, which is why ctx is the first term of each ok chain.
CipherContext newContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char *bytes(QByteArrayView data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}
} // namespace

namespace Crypto {
QByteArray secureRandomBytes(int count)
{
    // The bytes are indeterminate until RAND_bytes fills them, so a failure has to throw rather
    // than return the buffer.
    QByteArray out(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), count) != 1)
        throw std::runtime_error("secure random source failed");
    return out;
}

QByteArray sealAesGcm(const QByteArray &key, const QByteArray &plain, const QByteArray &associated)
{
    if (key.size() != aesKeyLength)
        throw std::invalid_argument("AES-256 needs a 32-byte key");
    const QByteArray nonce = secureRandomBytes(nonceLength);
    // Starts as the nonce and grows around it: 20 bytes of text give 48, with the nonce at 0, the
    // ciphertext at 12 and the tag at 32.
    QByteArray out = nonce;
    out.resize(nonceLength + plain.size() + tagLength);
    // Taken after the resize, which may move the buffer.
    auto *cipher = reinterpret_cast<unsigned char *>(out.data()) + nonceLength;

    CipherContext ctx = newContext();
    int length = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1;
    // A null output pointer tells GCM that the input is associated data; it has to go in before
    // the text.
    ok = ok && (associated.isEmpty()
                || EVP_EncryptUpdate(ctx.get(), nullptr, &length, bytes(associated), int(associated.size())) == 1);
    ok = ok && EVP_EncryptUpdate(ctx.get(), cipher, &length, bytes(plain), int(plain.size())) == 1;
    // GCM has no padding, so this writes no bytes, but it completes the tag that the next step
    // reads.
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), cipher + length, &length) == 1;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagLength, cipher + plain.size()) == 1;
    if (!ok)
        throw std::runtime_error("AES-256-GCM encryption failed");
    return out;
}

std::optional<QByteArray> openAesGcm(const QByteArray &key, const QByteArray &sealed, const QByteArray &associated)
{
    // Exactly 28 bytes is accepted: it is the sealed form of an empty text.
    if (key.size() != aesKeyLength || sealed.size() < nonceLength + tagLength)
        return std::nullopt;
    const int cipherLength = int(sealed.size()) - nonceLength - tagLength;
    const auto *nonce = bytes(sealed);
    const auto *cipher = nonce + nonceLength;
    // A copy, because the control call below takes a non-const pointer.
    QByteArray tag = sealed.right(tagLength);
    QByteArray plain(cipherLength, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(plain.data());

    CipherContext ctx = newContext();
    int length = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), nonce) == 1;
    ok = ok && (associated.isEmpty()
                || EVP_DecryptUpdate(ctx.get(), nullptr, &length, bytes(associated), int(associated.size())) == 1);
    ok = ok && EVP_DecryptUpdate(ctx.get(), out, &length, cipher, cipherLength) == 1;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagLength, tag.data()) == 1;
    // This is where the tag is checked. Until it succeeds the decrypted bytes are unverified, so a
    // failure discards them all.
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), out + length, &length) == 1;
    if (!ok)
        return std::nullopt;
    return plain;
}
QByteArray sealAesCbc(const QByteArray &key, const QByteArray &iv, QByteArray plain)
{
    // An empty result can only mean failure, since even an empty text encrypts to one 16-byte
    // block.
    if (key.size() != aesKeyLength || iv.size() != cbcBlockLength)
        return {};
    // Kept because only these bytes are input once the buffer has grown: 20 grow to 32, and 32
    // grow to 48.
    const int plainLength = int(plain.size());
    // PKCS7 adds one to sixteen bytes after the text.
    plain.resize(plainLength + cbcBlockLength - plainLength % cbcBlockLength);
    auto *data = reinterpret_cast<unsigned char *>(plain.data());
    CipherContext ctx = newContext();
    int length = 0;
    int total = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv)) == 1;
    // Input and output are the same address, which EVP allows. Only whole blocks come out here: of
    // 20 bytes, 16 are written and 4 wait in the context for the final step, which pads them to a
    // second block.
    ok = ok && EVP_EncryptUpdate(ctx.get(), data, &length, data, plainLength) == 1;
    total = length;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), data + total, &length) == 1;
    if (!ok)
        return {};
    plain.truncate(total + length);
    return plain;
}

std::optional<QByteArray> openAesCbc(const QByteArray &key, const QByteArray &ivAndCipher)
{
    // At least one byte must follow the IV; the other overload checks the key.
    if (ivAndCipher.size() <= cbcBlockLength)
        return std::nullopt;
    return openAesCbc(key, QByteArrayView(ivAndCipher).first(cbcBlockLength), ivAndCipher.sliced(cbcBlockLength));
}

std::optional<QByteArray> openAesCbc(const QByteArray &key, QByteArrayView iv, QByteArray cipher)
{
    if (key.size() != aesKeyLength || iv.size() != cbcBlockLength || cipher.isEmpty())
        return std::nullopt;
    auto *data = reinterpret_cast<unsigned char *>(cipher.data());
    CipherContext ctx = newContext();
    int length = 0;
    int total = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv)) == 1;
    // The last block is held back because it may be padding: 32 bytes of ciphertext give 16 here,
    // and the final step gives the remaining 4 of a 20-byte text.
    ok = ok && EVP_DecryptUpdate(ctx.get(), data, &length, data, int(cipher.size())) == 1;
    total = length;
    // Fails when the ciphertext is not a whole number of blocks or the padding is malformed.
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), data + total, &length) == 1;
    if (!ok)
        return std::nullopt;
    cipher.truncate(total + length);
    return cipher;
}

QByteArray sha256(const QByteArray &data)
{
    // SHA-256 yields exactly 32 bytes, so the reported length is not needed.
    QByteArray digest(32, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), reinterpret_cast<unsigned char *>(digest.data()), &length,
                   EVP_sha256(), nullptr)
        != 1)
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

QByteArray hmacSha256(const QByteArray &key, const QByteArray &data)
{
    QByteArray mac(32, Qt::Uninitialized);
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()), bytes(data), size_t(data.size()),
              reinterpret_cast<unsigned char *>(mac.data()), &length))
        throw std::runtime_error("HMAC-SHA-256 failed");
    return mac;
}
} // namespace Crypto
