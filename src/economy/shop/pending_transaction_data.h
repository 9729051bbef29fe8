// The store transactions whose items have been granted and whose confirmation to the store has not yet completed.
// Kept with the granted items, so that a purchase that the store reports again after an interruption is granted once.
#pragma once

#include "data/save/database_object.h"

namespace Studio::Shop {

class PendingTransactionData : public Data::Database::DatabaseObjectBase {
public:
    Data::Database::DatabaseValueList<std::string> PendingTransactionIDs{this, "PendingTransactionIDs"};
};

}  // namespace Studio::Shop
