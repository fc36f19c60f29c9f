// The widgets a panel shows, as a small interface of our own: the
// operations the control model needs, and the ones a host uses to read the
// state and to play the user. The framework holds a headless implementation.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace kq::pde::api {

enum class WidgetKind { List, CheckBox, Radio, Stepper, Slider, Text, Static, Button, Group, View };

// The text colours a static text or text field is drawn in.
enum class TextColor { Control, Disabled };

// A keystroke filter attached to a text field: decides whether an edited
// text may replace the field's text.
class Formatter {
 public:
  virtual ~Formatter() = default;
  // True when `text` is acceptable; false rejects the edit (the formatter
  // reports the rejection itself).
  virtual bool IsPartialStringValid(std::string_view text) = 0;
};

class Widget {
 public:
  virtual ~Widget() = default;

  virtual WidgetKind Kind() const = 0;
  // The integer tag: the control ID of the control that owns the widget.
  virtual int Tag() const = 0;

  virtual bool IsEnabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsHidden() const = 0;
  virtual void SetHidden(bool hidden) = 0;

  // Check boxes, radio buttons, steppers, sliders.
  virtual int IntValue() const = 0;
  virtual void SetIntValue(int value) = 0;
  virtual int MinValue() const = 0;
  virtual int MaxValue() const = 0;
  virtual void SetMinValue(int value) = 0;
  virtual void SetMaxValue(int value) = 0;

  // Lists. Rows count from 0; -1 means nothing selected.
  virtual void RemoveAllItems() = 0;
  virtual void AddItem(std::string_view title) = 0;
  virtual void SetItemRepresentedObject(int row, std::string_view object) = 0;
  virtual void SelectRow(int row) = 0;
  virtual int SelectedRow() const = 0;
  virtual void SetItemEnabled(int row, bool enabled) = 0;
  virtual void SetAutoenablesItems(bool on) = 0;
  virtual int ItemCount() const = 0;
  virtual std::string ItemTitle(int row) const = 0;
  virtual std::string ItemRepresentedObject(int row) const = 0;
  virtual bool IsItemEnabled(int row) const = 0;

  // Text fields and static texts.
  virtual std::string StringValue() const = 0;
  virtual void SetStringValue(std::string_view text) = 0;
  virtual void SetFormatter(Formatter* formatter) = 0;
  virtual Formatter* GetFormatter() const = 0;
  virtual void SetTextColor(TextColor color) = 0;
  virtual TextColor GetTextColor() const = 0;
  virtual void TakeFocus() = 0;
  virtual bool HasFocus() const = 0;
  virtual void LoseFocus() = 0;

  // Buttons, check boxes, group boxes: the shown title.
  virtual std::string Title() const = 0;
  virtual void SetTitle(std::string_view title) = 0;

  // The action the widget runs when the user operates it.
  virtual void SetAction(std::function<void()> action) = 0;
  // Runs the action, as a user's operation does.
  virtual void PerformAction() = 0;
};

}  // namespace kq::pde::api
