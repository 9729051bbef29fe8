// A content table's file: a list of rows, each read into its record and prepared.
#include "data/content/records/content_bundle_data.h"
#include "data/content/tables/content_table.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::LaunchGame();
    const std::optional<Engine::DataNode> file = Engine::ParseJson(Fuzz::Text(data, size), "table.json");
    // Rows are read only from a list; other input ends the run here.
    if (!file || !file->IsList()) return 0;
    const Studio::Data::Content::ContentTable<Studio::Data::Content::ContentBundleData> table;
    for (const Engine::DataNode& row : file->Items) {
        // A reader of its own for each row, so that nothing is carried over from the row before.
        Engine::Reader reader;
        reader.Lenient = true;
        // Outside the try: an exception from reading a row would leave the target and count as a
        // crash. Only preparing the record may throw.
        if (const auto record = table.ReadRow(row, reader)) {
            try {
                record->OnDeserialized();
            } catch (const std::exception&) {
            }
        }
    }
    return 0;
}
