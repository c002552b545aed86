#pragma once
// A user's path through the whole app, one picture at each step, so that the
// screens can be looked at together as a phone shows them. The app runs as
// registered, on the headless services with the sample documents as the
// data server's answers; nothing is fetched. A step that cannot be made (a
// button not on screen) is reported and the tour goes on.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/tour/TourSession.h"

namespace mg::tour {

struct TourRun {
  bool pictures = true;   // draw and save a picture at every step
  bool longNames = false; // the sample's clubs renamed after the longest ones (LongClubNames.h)
  std::string saveName = "Peña del Bar";
  PictureSize pictureSize;
  // Called at every step, before its picture.
  std::function<void(TourSession&, const std::string& step)> onStep;
};

struct TourArea {
  std::string name;
  Phone phone;
};

// The content areas the tour looks at besides the default phone's.
std::vector<TourArea> otherTourAreas();

// The column file the tour's scrutinizer reads: a development of a coupon
// for jornada 20, as the export stores it.
std::string tourColumnFile();

// Every screen along the path on one phone; the number of failed steps.
int runMainTour(const Phone& phone, const std::filesystem::path& resources, const std::filesystem::path& sample,
                const std::filesystem::path& out, const TourRun& run);
// The menu, the coupon, the information and a live error on the other areas.
int runOtherAreas(const std::filesystem::path& resources, const std::filesystem::path& sample,
                  const std::filesystem::path& out, const TourRun& run);

}  // namespace mg::tour
