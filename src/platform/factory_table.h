#pragma once
// A table of named factories: how component types, run upgrades and other
// families are made from the names content gives.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

template <class T>
class FactoryTable {
 public:
  using Factory = std::function<std::unique_ptr<T>()>;
  void Register(std::string name, Factory factory) { table_[std::move(name)] = std::move(factory); }
  bool Known(std::string_view name) const { return table_.find(name) != table_.end(); }
  // Null for an unknown name.
  std::unique_ptr<T> Make(std::string_view name) const {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : it->second();
  }
  // The factory of a name, or null. It stays valid while the table lives
  // (registering the name again replaces what it holds).
  const Factory* Find(std::string_view name) const {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : table_) out.push_back(n);
    return out;
  }

 private:
  std::map<std::string, Factory, std::less<>> table_;
};

}  // namespace rf
