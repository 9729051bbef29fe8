// A player's save, as the cloud gives it back, loaded into the records of the save. A record that does not fit throws
// std::exception; nothing else may happen, and what loads is written out again as JSON.
#include <nlohmann/json.hpp>
#include <variant>

#include "data/save/records/currency_data.h"
#include "data/save/records/inbox_data.h"
#include "data/save/records/player_data.h"
#include "fuzz/fuzz_game.h"

using namespace Studio::Data::Database;

namespace {

template <class Record>
void Load(std::string_view text) {
    Record record;
    try {
        record.LoadJson(text);
    } catch (const std::exception&) {
        return;
    }
    if (!nlohmann::json::accept(record.ToJson())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::LaunchGame();
    const std::string_view text = Fuzz::Text(data, size);
    Load<PlayerData>(text);
    Load<CurrencyData>(text);
    Load<InboxData>(text);
    Load<SubscriptionData>(text);
    return 0;
}
