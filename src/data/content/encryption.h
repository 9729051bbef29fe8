#pragma once

#include "data/content/cipher.h"

namespace Studio::Data::Framework {

/// The cipher under the deployment's key, as in `Encryption().DecryptToString(bytes)`.
Cipher Encryption();

}  // namespace Studio::Data::Framework
