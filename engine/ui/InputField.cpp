/*
 * Edits UTF-8 text and routes window input to one field at a time through the static focused_
 * pointer. focus() and endEdit() move that pointer and switch SDL text input with it. Typing,
 * backspace and setText() finish in notifyChanged() when the text really changed. Disabling a
 * field ends its edit and tells the listeners, while destroying it only releases the focus.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Painter.h"

namespace zumbrel {

namespace {

// Counts the bytes that are not continuation bytes (10xxxxxx), so "é", stored as C3 A9, counts
// once.
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// SDL text input only exists with a video subsystem; headless runs type through the driver.
void setTextInput(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

} // namespace

void InputField::focus() {
    if (!interactable || !isActiveAndEnabled() || focused_ == this) return;
    // The old field must end before focused_ changes: endEdit() returns early for a field that is
    // not focused, so its listeners would hear nothing. Its stop of SDL text input also has to
    // come before the new start.
    if (focused_) focused_->endEdit();
    focused_ = this;
    setTextInput(true);
}

void InputField::endEdit() {
    if (focused_ != this) return;
    // Focus is dropped before the listeners run, so one that hides this field or calls endEdit()
    // again stops at the check above and the end is not reported twice.
    focused_ = nullptr;
    setTextInput(false);
    // The copy lets a listener add or remove listeners without disturbing the loop.
    const auto listeners = endEdit_;
    for (const auto& l : listeners) {
        try {
            l(text);
        } catch (const std::exception& e) {
            Log::debug("InputField " + name() + ": an end-edit listener failed: " + e.what());
        }
    }
}

void InputField::typeText(const std::string& utf8) {
    if (!interactable) {
        Log::debug("InputField " + name() + ": not interactable, typing ignored");
        return;
    }
    // Whole code points only, so a limit never cuts a character in half.
    size_t count = codePoints(text);
    size_t i = 0;
    std::string added;
    while (i < utf8.size()) {
        // The lead byte gives the length of the character: 0xC3 means 2 bytes, 0xE2 means 3, and
        // plain ASCII stays at 1.
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        if (c < 0x20 || c == 0x7F) { // control characters have no place in a nick
            ++i;
            continue;
        }
        // The limit covers old and new text together: with a limit of 5 and 4 characters present,
        // typing "abc" adds only "a". Text already over the limit is not shortened.
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        added += utf8.substr(i, len);
        ++count;
        i += len;
    }
    if (added.empty()) return;
    text += added;
    notifyChanged();
}

void InputField::backspace() {
    if (!interactable || text.empty()) return;
    // Steps back from the last byte to the lead byte of the last character. For "aé" (61 C3 A9)
    // cut goes from 2 to 1, and erasing from there leaves "a".
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
    notifyChanged();
}

void InputField::setText(std::string value) {
    // An equal value notifies nobody, so a listener that sets the same text again does not loop.
    // Neither characterLimit nor interactable is consulted here.
    if (value == text) return;
    text = std::move(value);
    notifyChanged();
}

void InputField::notifyChanged() {
    const auto listeners = valueChanged_;
    for (const auto& l : listeners) l(text);
}

void InputField::addEndEditListener(std::function<void(const std::string&)> listener) {
    if (listener) endEdit_.push_back(std::move(listener));
}

void InputField::addValueChangedListener(std::function<void(const std::string&)> listener) {
    if (listener) valueChanged_.push_back(std::move(listener));
}

void InputField::removeAllListeners() {
    endEdit_.clear();
    valueChanged_.clear();
}

void InputField::handleTextInput(const std::string& utf8) {
    if (focused_) focused_->typeText(utf8);
}
void InputField::handleBackspace() {
    if (focused_) focused_->backspace();
}
void InputField::handleSubmit() {
    if (focused_) focused_->endEdit();
}

void InputField::onDisable() { endEdit(); }

void InputField::onDestroy() {
    // The static pointer must not outlive the field, since the window handlers call through it.
    if (focused_ == this) {
        focused_ = nullptr;
        setTextInput(false);
    }
}

void InputField::draw(DrawContext& ctx) {
    const Rect r = ctx.ui ? ctx.rect : Rect{};
    const Rect inner{r.x + padding, r.y, std::max(0.0f, r.w - 2 * padding), r.h};
    TextStyle st;
    st.fontSize = fontSize;
    st.wrap = false;
    st.shrinkToFit = true;
    const bool empty = text.empty();
    st.color = (empty ? placeholderColor : textColor).modulated(ctx.tint);
    // A caret shows where typing goes; it blinks twice a second of real time.
    const bool caret = isFocused() && int64_t(Time::realtimeSinceStartup * 2.0) % 2 == 0;
    const std::string shown = empty ? placeholder : text;
    // An empty focused field alternates between the bare caret and the placeholder, while other
    // text keeps showing and gains the caret at its end.
    ctx.painter.text(caret && empty ? std::string("|") : (caret ? shown + "|" : shown), st, alignment, inner,
                     ctx.toPixels);
}

} // namespace zumbrel
