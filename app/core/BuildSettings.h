#pragma once
// Settings of the build. The desktop program takes each of them from a
// command-line flag too, so scripts/run can point the app at a local server.
#include <string>

namespace mg::app {

struct BuildSettings {
  // The data server's download page; downloadURL is built from it at start-up.
  std::string endpoint = "http://127.0.0.1:8080/default.aspx";
  // The connectivity probe: one TCP connection attempt at start-up.
  std::string probeHost = "127.0.0.1";
  int probePort = 80;
  int probeTimeoutMs = 3000;
  // Shown in the exit question.
  std::string partnerUrl = "https://www.marcagoles.es";
  std::string packageId = "es.marcagoles.app";
  std::string buildNumber = "1";
  std::string appID = "mg-app-0001";
  std::string bannerUnitID = "mg-banner-0001";
  std::string interstitialUnitID = "mg-interstitial-0001";
  std::string rewardedVideoID = "mg-rewarded-0001";
  // The scrutinizer scores a file in one go (0), or a slice at a time, about
  // this many milliseconds of scoring a turn of the loop, so that a screen on
  // the page's one thread (the browser) keeps drawing while it scores.
  int scrutinySliceMs = 0;
};

}  // namespace mg::app
