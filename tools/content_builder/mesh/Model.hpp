#pragma once

#include "content_builder/mesh/Mesh.hpp"

#include <string>

namespace Ferrowind::Builder
{
struct Material
{
    std::string name;
    std::string texture; ///< A content address, or empty.
    glm::vec3 colour{1}; ///< Linear.
    float outline = 0;   ///< The width of the dark line round it, in metres.
    bool unlit = false;
};

/// A mesh that is drawn in one go.
struct Primitive
{
    Mesh mesh;
    Material material;
};

struct Node
{
    std::string name;
    int parent = -1;
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    std::vector<Primitive> primitives; ///< They are skinned when their vertices have weights.
    float shadow = 0;                  ///< The radius of the soft shadow that it leaves on the floor.
    bool hidden = false;
};

/// The keys of one node, one for each frame. Either list may be empty.
struct Track
{
    std::string node;
    std::vector<glm::vec3> translations;
    std::vector<glm::quat> rotations;
};

/// An animation with evenly spaced keys, the first at 0 and the last at `length` seconds.
struct Clip
{
    std::string name;
    float length = 0;
    std::vector<Track> tracks;
};

/// A tree of nodes, parents first. The first `jointCount` nodes are the skeleton that skinned meshes follow.
struct Model
{
    std::vector<Node> nodes;
    int jointCount = 0;
    std::vector<Clip> clips;
};

/// The model as a binary glTF file.
std::string EncodeGlb(const Model& model);
}
