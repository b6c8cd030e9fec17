#pragma once

#include "engine/render/Model.hpp"

namespace Ferrowind::Testing
{
/// A bone "arm" under a bone "hips", and a node "skin": an unlit square of one metre that follows the arm.
inline Ref<Model> MakePuppet(Color color, const Ref<Object>& parent = nullptr)
{
    const auto square = std::make_shared<Mesh>();
    square->AddQuad(Rect::Around({0, 0}, {1, 1}), {{0, 0}, {1, 1}}, Color::White());
    const auto data = std::make_shared<ModelData>();
    data->nodes = {
        {.name = "hips", .children = {1}},
        {.name = "arm"},
        {.name = "skin", .parts = {{square, {.color = color, .shading = Shading::Unlit}, 1}}, .joints = {{1}}}};
    data->roots = {0, 2};

    const Ref<Model> model = Object::Create("puppet", parent)->AddComponent<Model>();
    model->Build(data);
    return model;
}
}
