// The tour of samples/ as the whole-suite checks play it, and where it stopped. The macro player refuses a line with
// "path(line): why", and a message box that nobody answers with its caption and text.
#pragma once

#include <string>
#include <string_view>

std::string TourPath();

// The line of the tour that begins with `start`, from 1 as the player counts them.
int LineOfTour(std::string_view start);

// The line that a refusal names; 0 when it names none, so that the tour stopped before its first.
int LineOfRefusal(const std::string& refusal);

// The message box that stopped the tour, "caption: text", or "" when none did.
std::string StoppingBox(const std::string& refusal);

// What the tour printed before that box showed; all of it when there was none.
std::string PrintedBeforeBox(const std::string& played, const std::string& box);
