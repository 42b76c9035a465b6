#pragma once
// A name kept once for the whole program: the names of templates, clips and
// child objects that every copy of a template carries. The text lives in one
// table that only grows; a Name is a pointer into it, so copying one (or
// making a copy of a template that holds one) never allocates, whatever the
// name's length.
#include <iosfwd>
#include <string>
#include <string_view>

namespace rf {

class Name {
 public:
  Name() : text_(&Empty()) {}
  // Finds `text` in the table, adding it the first time (the only time that allocates).
  explicit Name(std::string_view text);
  Name& operator=(std::string_view text) { return *this = Name(text); }

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }
  operator std::string_view() const { return *text_; }
  bool empty() const { return text_->empty(); }
  const char* c_str() const { return text_->c_str(); }

  friend bool operator==(const Name& a, const Name& b) { return a.text_ == b.text_; }
  friend bool operator==(const Name& a, std::string_view b) { return *a.text_ == b; }

 private:
  static const std::string& Empty();
  const std::string* text_;
};

// Writes the text (for logs and test messages).
std::ostream& operator<<(std::ostream& os, const Name& name);

}  // namespace rf
