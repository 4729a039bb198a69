// What the sources of the two product-directory libraries share.
#pragma once

#include <optional>
#include <string>

// The file name of the network layer, which differs between the two libraries.
extern const char NETWORK_LAYER_FILE[];

// Copies a path into a caller's MAX_PATH bytes and gives its length. Without a path that fits, 0 and no change.
int AnswerPath(const std::optional<std::string>& path, char* output);
