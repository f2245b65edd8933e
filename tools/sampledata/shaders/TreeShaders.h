#pragma once

#include <string>

// The shaders the sample's trees draw with, for both OpenGL ES devices:
// - the bark: the tree's mesh scaled by the tree renderer's "_Scale", in
//   "_Color", with the dependency "BillboardShader" naming its picture;
// - the bark's picture: the same unscaled, as the tree imposter draws each
//   prototype into its cell;
// - the far trees' billboards ("Hidden/TerrainEngine/BillboardTree", the name
//   the tree renderer looks up): each quad opened from its tree's position
//   along "_TreeBillboardCameraRight" and "_TreeBillboardCameraUp", showing
//   its imposter cell of "_MainTex", both sides drawn, the cell's clear
//   surround (alpha below one half) discarded.
constexpr const char* kTreeBarkShaderName = "Sample/Tree Bark";
constexpr const char* kTreeBarkPictureShaderName = "Sample/Tree Bark Picture";
constexpr const char* kBillboardTreeShaderName = "Hidden/TerrainEngine/BillboardTree";

std::string TreeBarkShaderText();
std::string TreeBarkPictureShaderText();
std::string BillboardTreeShaderText();
