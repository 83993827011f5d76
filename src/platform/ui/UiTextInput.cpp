/*
 * Keeps one line of text as code points, with its UTF-8 form and a caret beside it. Typing,
 * deleting, setting the text and cutting it to a new limit each build a whole new string and pass
 * it to Replace, which stores it, refreshes the labels and raises the change event. Plain caret
 * moves bypass Replace, so they touch no label and raise nothing. Focus is a separate flag that
 * BeginEdit sets and EndEdit clears, neither changing the text.
 */
#include "platform/ui/UiTextInput.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Utf8.h"
#include "platform/ui/UiEventSystem.h"

namespace Platform {

namespace {

// Tab and line feed fall in the first range, so "a\nb" comes in as "ab".
bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

std::u32string Printable(std::string_view text) {
    std::u32string codePoints = Utf8::Decode(text);
    std::erase_if(codePoints, IsControl);
    return codePoints;
}

}  // namespace

void UiTextInput::SetText(std::string_view text) {
    std::u32string codePoints = Printable(text);
    // Read before the move below, which leaves the string's size unspecified.
    const std::size_t caret = codePoints.size();
    Replace(std::move(codePoints), caret, true);
}

void UiTextInput::SetTextWithoutNotify(std::string_view text) {
    std::u32string codePoints = Printable(text);
    const std::size_t caret = codePoints.size();
    Replace(std::move(codePoints), caret, false);
}

void UiTextInput::SetCaretPosition(std::size_t position) {
    caret_ = std::min(position, codePoints_.size());
}

std::size_t UiTextInput::CaretByteOffset() const {
    // Encodes just the part before the caret: in "éa" with the caret at 1 the offset is 2, as é
    // takes two bytes.
    return Utf8::Encode(std::u32string_view(codePoints_).substr(0, caret_)).size();
}

void UiTextInput::SetCharacterLimit(std::size_t limit) {
    characterLimit_ = limit;
    if (limit > 0 && codePoints_.size() > limit) {
        Replace(codePoints_.substr(0, limit), std::min(caret_, limit), true);
    }
}

void UiTextInput::SetTextComponent(UiText* text) {
    textComponent_ = text;
    RefreshLabels();
}

void UiTextInput::SetPlaceholder(UiText* placeholder) {
    placeholder_ = placeholder;
    RefreshLabels();
}

void UiTextInput::Insert(std::string_view typed) {
    std::u32string inserted = Printable(typed);
    if (characterLimit_ > 0) {
        // The test keeps the unsigned subtraction from wrapping. With a limit of 5 and 3 held,
        // room is 2, so "wxyz" goes in as "wx". Leaving the cut to Replace would instead drop
        // characters from the end of the old text.
        const std::size_t room =
            characterLimit_ > codePoints_.size() ? characterLimit_ - codePoints_.size() : 0;
        inserted.resize(std::min(inserted.size(), room));
    }
    if (inserted.empty()) {
        return;
    }
    // Edits a copy, because Replace detects a change by comparing with codePoints_.
    std::u32string edited = codePoints_;
    edited.insert(caret_, inserted);
    Replace(std::move(edited), caret_ + inserted.size(), true);
}

void UiTextInput::Backspace() {
    if (caret_ == 0) {
        return;
    }
    std::u32string edited = codePoints_;
    edited.erase(caret_ - 1, 1);
    Replace(std::move(edited), caret_ - 1, true);
}

void UiTextInput::Delete() {
    if (caret_ >= codePoints_.size()) {
        return;
    }
    std::u32string edited = codePoints_;
    edited.erase(caret_, 1);
    Replace(std::move(edited), caret_, true);
}

void UiTextInput::MoveCaret(int codePoints) {
    // Signed, so that -1 at caret 0 gives -1 and clamps to 0 instead of wrapping.
    const auto target = static_cast<long long>(caret_) + codePoints;
    caret_ = static_cast<std::size_t>(
        std::clamp<long long>(target, 0, static_cast<long long>(codePoints_.size())));
}

void UiTextInput::HandleKey(UiKey key) {
    switch (key) {
        case UiKey::Backspace:
            Backspace();
            break;
        case UiKey::Delete:
            Delete();
            break;
        case UiKey::Left:
            MoveCaret(-1);
            break;
        case UiKey::Right:
            MoveCaret(1);
            break;
        case UiKey::Home:
            caret_ = 0;
            break;
        case UiKey::End:
            caret_ = codePoints_.size();
            break;
        case UiKey::Enter:
            EndEdit();
            break;
    }
}

void UiTextInput::OnPointerClick(const UiPointerEvent& event) {
    if (!IsInteractable()) {
        return;
    }
    if (UiEventSystem* system = event.system.Get()) {
        system->Focus(this);
    } else {
        BeginEdit();
    }
}

void UiTextInput::OnDisable() {
    UiSelectable::OnDisable();
    if (GetEngine().IsShuttingDown()) {
        focused_ = false;  // the game is gone; nobody is left to hear the edit end
        return;
    }
    // Does nothing unless focused, so hiding an idle input raises no event.
    EndEdit();
}

void UiTextInput::BeginEdit() {
    if (focused_) {
        return;
    }
    focused_ = true;
    caret_ = codePoints_.size();
}

void UiTextInput::EndEdit() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a handler that disables this input does not end the edit twice.
    focused_ = false;
    OnEndEdit.Raise(text_);
}

void UiTextInput::Replace(std::u32string codePoints, std::size_t caret, bool notify) {
    if (characterLimit_ > 0 && codePoints.size() > characterLimit_) {
        codePoints.resize(characterLimit_);
    }
    // Set before the comparison: giving the same text again still moves the caret, though no event
    // follows.
    caret_ = std::min(caret, codePoints.size());
    if (codePoints == codePoints_) {
        return;
    }
    codePoints_ = std::move(codePoints);
    text_ = Utf8::Encode(codePoints_);
    RefreshLabels();
    // Raised last, so handlers find the text, caret and labels already updated.
    if (notify) {
        OnValueChanged.Raise(text_);
    }
}

void UiTextInput::RefreshLabels() {
    if (UiText* label = textComponent_.Get()) {
        label->SetText(text_);
    }
    if (UiText* placeholder = placeholder_.Get()) {
        placeholder->SetEnabled(codePoints_.empty());
    }
}

}  // namespace Platform
