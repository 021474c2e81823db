#pragma once
// The juice scene's two requests to the single ad manager. Each ends the calling handler, as
// any missing object does, when no ad manager is running.
namespace game::juice {

void hideBanner();
void showInterstitial();

}  // namespace game::juice
