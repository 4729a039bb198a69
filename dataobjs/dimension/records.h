// What a dimension keeps of the server's answers about it, and the reading of those answers.
// An empty text stands for one that the server did not give.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "include/dataobjs/dimension.h"

struct CDimLevel
{
    std::string name;
    std::string label;
};

struct CDimHierarchy
{
    std::string dimension;
    std::string name;
    std::string label;
    long number = 0; // the server's
    std::vector<CDimLevel> levels;
    bool levelsLoaded = false;

    // Asks the server until it has answered once.
    bool LoadLevels();
};

struct CDimRelated
{
    std::string name;
    std::string relation;
    std::string label;
};

struct CDimSavedSelection
{
    std::string name;
    std::string label;
    short type = SAVED_SELECTION_EVALUATED;
    std::string script;
    std::string scriptText;
    std::string hierarchy;
};

// These take a text of one field a line, and pass over empty lines. A hierarchy that lacks a line is left out.
std::vector<CDimHierarchy> ParseHierarchies(const std::string& dimension, std::string_view text);
std::vector<CDimLevel> ParseLevels(std::string_view text);
std::vector<CDimRelated> ParseRelatedDims(std::string_view text);

// A name that the user asks for matches as the user's locale sorts names, case counting. An empty one never does.
bool IsSameName(std::string_view asked, std::string_view name);
