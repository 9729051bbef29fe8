/*
 * Builds a new cipher from the deployment's key and vector on each call.
 */
#include "data/content/encryption.h"

#include "platform/deployment.h"
#include "platform/services.h"

namespace Studio::Data::Framework {

Cipher Encryption() {
    return {Platform::Deployment().CipherKey, Platform::Deployment().CipherVector};
}

}  // namespace Studio::Data::Framework
