/*
 * Chooses one platform's set of identifiers, from the settings or from the fixed test units.
 */
#include "ads/AdUnitIds.h"

#include "ads/AdSettings.h"

namespace game {

AdUnitIds AdUnitIds::testUnits(bool ios) {
    // The values follow the field order interstitial, banner, reward; all are strings, so a swap
    // would still compile.
    if (ios) return {"test-unit/ios/interstitial", "test-unit/ios/banner", "test-unit/ios/rewarded"};
    return {"test-unit/android/interstitial", "test-unit/android/banner", "test-unit/android/rewarded"};
}

AdUnitIds AdUnitIds::choose(const AdSettings& settings, std::string_view manufacturer) {
    // The search is case-sensitive.
    bool ios = manufacturer.find("iOS") != std::string_view::npos;
    if (settings.testMode) return testUnits(ios);
    if (ios) return {settings.interstitialIdIOS, settings.bannerIdIOS, settings.rewardIdIOS};
    return {settings.interstitialIdAndroid, settings.bannerIdAndroid, settings.rewardIdAndroid};
}

} // namespace game
