// The framework's service interfaces by name only, so that `CoreManager` can hand them out without including them.
// Those that the framework itself calls are defined in `core/services/`, the others in the folder of the feature that
// implements them.
#pragma once

// clang-format off
namespace Studio::Accounts { class IAccountsManager; }
namespace Studio::Assets { class IAssetPreloader; }
namespace Studio::Core { class IThirdPartySystems; }
namespace Studio::Data::Content { class IContentLayer; }
namespace Studio::Data::Database { class IDatabaseManager; class IRewardReceiver; class ICohortSystem; class ISaveUpgrader; }
namespace Studio::Data::IO { class IContentDataLoader; }
namespace Studio::Dialogue { class IDialogueSystem; }
namespace Studio::DynamicLinkSystem { class IDynamicLinkSystem; }
namespace Studio::InGameNotifications { class IIGNotificationsSystem; }
namespace Studio::Presentation { class IAudioManager; class ILocalisationManager; class IToolTipManager; class IInformationBanner; }
namespace Studio::PushNotifications { class IPushNotificationSystem; }
namespace Studio::Shop { class IShop; }
namespace Studio::StateManagement { class IScreenTransition; }
// clang-format on
