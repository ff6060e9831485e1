#pragma once
// A one-line text entry (the nick field). A click focuses it; while focused, typed text goes
// into it: SDL text input in a window (the window loop forwards it to handleTextInput and
// friends), or the driver's `type` (typeText). Ending the edit (Enter, a click elsewhere,
// hiding it) tells the end-edit listeners. Drawn as its text, or the placeholder when empty.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Text.h"

namespace zumbrel {

class InputField : public Behaviour<InputField, Drawable> {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0; // in characters (UTF-8 code points); 0 = none
    bool interactable = true;
    Color textColor = Color::hex(0x20243f);
    Color placeholderColor = Color::hex(0x20243f).withAlpha(110);
    float fontSize = 56;
    TextAlign alignment = TextAlign::MiddleLeft;
    float padding = 28; // canvas units left and right of the text

    void focus();
    // Ends the edit: the end-edit listeners hear the text.
    void endEdit();
    bool isFocused() const { return focused_ == this; }
    static InputField* focused() { return focused_; }

    // Adds text as if typed (the limit applies); ignored when not interactable.
    void typeText(const std::string& utf8);
    void backspace();
    void setText(std::string value);

    void addEndEditListener(std::function<void(const std::string&)> listener);
    void addValueChangedListener(std::function<void(const std::string&)> listener);
    void removeAllListeners();

    // Window side: forwards to the focused field, if any.
    static void handleTextInput(const std::string& utf8);
    static void handleBackspace();
    static void handleSubmit();

    void onDisable() override;
    void onDestroy() override;
    void draw(DrawContext& ctx) override;

private:
    void notifyChanged();
    std::vector<std::function<void(const std::string&)>> endEdit_;
    std::vector<std::function<void(const std::string&)>> valueChanged_;
    static inline InputField* focused_ = nullptr;
};

} // namespace zumbrel
