// The glossary block of the model's system prompt: every name the photographer
// reads in Lightroom, as "English = Lightroom's word", in nested lists.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_core/lang/language.hpp"

namespace tandel_core::glossary {
class Glossary;
}

namespace tandel_core::glossary::keys {

// One Develop slider's path of own keys, from its panel down.
struct Slider {
  std::vector<std::string_view> path;
};

Slider slider(std::initializer_list<std::string_view> path);
std::vector<Slider> build_sliders();
// The 123 paths, built once per process.
const std::vector<Slider>& sliders();

}  // namespace tandel_core::glossary::keys

namespace tandel_core::glossary::block {

struct Node {
  std::string key;  // empty at a root
  std::vector<Node> children;

  void insert(std::span<const std::string_view> path);
};

struct Tree {
  std::string title;
  Node root;
};

using RepeatList = std::vector<std::pair<std::string, std::string>>;

std::vector<Tree> trees();
std::string pair(const Glossary& glossary, lang::Language language, std::string_view key);
std::string render(const Glossary& glossary, lang::Language language, const Node& node, RepeatList& repeats);
std::optional<std::string> block(const Glossary& glossary, lang::Language language);

}  // namespace tandel_core::glossary::block
