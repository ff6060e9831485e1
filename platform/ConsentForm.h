#pragma once
// What the consent form shows and what its two buttons do. The app layer draws it while
// shown() is true and calls accept() or refuse() from its buttons; the service owns the rest.

#include <functional>
#include <string>

namespace zumbrel {

enum class ConsentChoice { None = 0, Accepted = 1, Refused = 2 };

class ConsentForm {
public:
    bool shown() const { return shown_; }
    const std::string& title() const { return title_; }
    const std::string& text() const { return text_; }

    void accept() { answer(ConsentChoice::Accepted); }
    void refuse() { answer(ConsentChoice::Refused); }

    // Service side.
    void open(std::function<void(ConsentChoice)> onAnswer) {
        onAnswer_ = std::move(onAnswer);
        shown_ = true;
    }

private:
    void answer(ConsentChoice choice) {
        if (!shown_) return;
        shown_ = false;
        auto onAnswer = std::move(onAnswer_);
        onAnswer_ = nullptr;
        if (onAnswer) onAnswer(choice);
    }

    bool shown_ = false;
    std::string title_ = "Your privacy";
    std::string text_ =
        "Zumbrel and its ad partners use your data to show ads that suit you. "
        "You can accept, or refuse and still play.";
    std::function<void(ConsentChoice)> onAnswer_;
};

} // namespace zumbrel
