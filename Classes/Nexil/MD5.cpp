/*
 * Hashes a byte range in one call through OpenSSL's EVP digest interface.
 */
#include "Classes/Nexil/MD5.h"

#include <openssl/evp.h>

bool ComputeMD5(const void* bytes, size_t length, uint8_t digest[kMD5DigestLength])
{
    unsigned int written = 0;
    EVP_Digest(bytes, length, digest, &written, EVP_md5(), nullptr);
    return true;
}
