#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "platform/InputState.h"
#include "platform/Ref.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"

namespace Platform {

// A one-line text input: the player's name field. A tap focuses it (the event system keeps one
// focused input and hands it the typed text and editing keys); the caret counts code points, so
// multi-byte characters and emoji are inserted and deleted whole. Control characters and
// ill-formed UTF-8 are dropped; the character limit (0: none) counts code points.
//
// Every edit that changes the text raises OnValueChanged once with the new text: one typed chunk
// (a frame's typed text, one TypeText call), one backspace, one delete, one SetText. Enter, a tap
// elsewhere or hiding the input ends the edit: OnEndEdit with the text.
class UiTextInput : public UiSelectable, public UiPointerClickHandler {
public:
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // Length in code points.
    std::size_t Length() const { return codePoints_.size(); }

    std::size_t CaretPosition() const { return caret_; }
    void SetCaretPosition(std::size_t position);
    // Byte offset of the caret in Text(), for drawing it.
    std::size_t CaretByteOffset() const;

    std::size_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(std::size_t limit);

    // The label showing the text, and the one shown instead while the text is empty.
    UiText* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(UiText* text);
    UiText* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(UiText* placeholder);

    bool IsFocused() const { return focused_; }

    // --- editing at the caret (the event system calls these for the focused input)
    void Insert(std::string_view typed);
    void Backspace();
    void Delete();
    void MoveCaret(int codePoints);
    void HandleKey(UiKey key);

    void OnPointerClick(const UiPointerEvent& event) override;
    void OnDisable() override;

private:
    friend class UiEventSystem;
    void BeginEdit();
    void EndEdit();

    void Replace(std::u32string codePoints, std::size_t caret, bool notify);
    void RefreshLabels();

    std::u32string codePoints_;
    std::string text_;
    std::size_t caret_ = 0;
    std::size_t characterLimit_ = 0;
    bool focused_ = false;
    Ref<UiText> textComponent_;
    Ref<UiText> placeholder_;
};

}  // namespace Platform
