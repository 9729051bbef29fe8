#pragma once

#include "engine/assets/asset_store.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

/// A link to one of the assets that a whole battle shares. Content seldom names them: a link that was not authored
/// leads, from its first use, to the asset at `T::StandardAddress`.
template <class T>
class BattleAsset {
public:
    /// Throws std::runtime_error when there is no such asset.
    T& operator*() const {
        if (!Asset_) Asset_ = Engine::Assets().Get<T>(T::StandardAddress);
        if (!Asset_) throw std::runtime_error(std::string("The content has no ") + T::StandardAddress);
        return *Asset_;
    }
    T* operator->() const { return &**this; }

    void Read(const Engine::DataNode& node, Engine::Reader& reader) { Engine::ReadValue(Asset_, node, reader); }

private:
    mutable std::shared_ptr<T> Asset_;
};

}  // namespace Korvex::Combat
