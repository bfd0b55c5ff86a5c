#pragma once

#include <string>
#include <vector>

namespace platform {

/// The numbers reach scripts.
enum class Answer : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

enum class BoxIcon { None, Error, Question, Warning, Information, Program };

/// A modal question or notice: `host().ask({.text = text, .caption = "確認"_sjis, .buttons = yes_no_buttons()})`.
struct MessageBox {
  struct Button {
    Answer answer;
    std::string label;  ///< The usual label of the answer when empty.
  };

  std::string text;
  std::string caption;
  BoxIcon icon = BoxIcon::None;
  std::vector<Button> buttons = {{Answer::Ok}};
  size_t default_button = 0;
};

inline std::vector<MessageBox::Button> yes_no_buttons() { return {{Answer::Yes}, {Answer::No}}; }

}  // namespace platform
