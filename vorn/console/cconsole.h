#ifndef VORN_CONSOLE_CCONSOLE_H
#define VORN_CONSOLE_CCONSOLE_H

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "vorn/console/cconsolecommandbinding.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/utils/containers/anycontainer/cvariableref.h"

namespace vorn {

// A variable created by assignment on the console: holds its value as text.
class CConsoleVariable : public IVariableRef {
 public:
  explicit CConsoleVariable(const std::string& name, bool readOnly = false);

  void FromString(const std::string& text) override;
  std::string ToString() const override;
  std::string GetName() const override;
  std::string GetTypeName() const override;
  bool IsReadOnly() const override;

 private:
  std::string myValue;
  std::string myName;
  std::string myTypeName;
  bool myReadOnly;
};

// The console interpreter: named commands (not owned) and named variables
// (owned), and the line language that calls them.
class CConsole {
 public:
  typedef std::map<std::string, CConsoleCommandBinding*> CommandMap;
  typedef std::map<std::string, std::unique_ptr<IVariableRef> > VariableMap;

  // How deep "load"ed files may nest before a file is refused.
  static constexpr int MAX_FILE_DEPTH = 32;
  // How deep lines may nest (parameters, assignments, statements, files)
  // before the inner ones give "" instead of running.
  static constexpr int MAX_EXECUTE_DEPTH = 256;
  // How many executions one line may cause (an outermost line, or one line
  // of a file): a nested command right of "=" runs twice, so a short line
  // of nested assignments would otherwise take exponential time.
  static constexpr long MAX_EXECUTE_CALLS = 10000;
  // A script line or file past these sizes is refused with an error line.
  static constexpr std::size_t MAX_FILE_LINE = 1 << 20;
  static constexpr unsigned long long MAX_FILE_SIZE = 16ULL << 20;

  CConsole();
  virtual ~CConsole();

  virtual std::string Execute(const std::string& line, bool echo = false);
  virtual std::string ExecuteFile(const std::string& filename);
  virtual std::string ExecuteVariable(const std::string& line);
  virtual void AddCommand(const std::string& name, CConsoleCommandBinding* command);
  virtual void RemoveCommand(const std::string& name);
  virtual CConsoleCommandBinding* GetCommand(const std::string& name) const;
  virtual void SetCaseSensitive(bool caseSensitive);
  virtual bool IsCaseSensitive() const;
  virtual CommandMap GetCommands() const;
  virtual std::string GetCommandName(const std::string& line) const;
  virtual bool IsComplex(const std::string& line) const;
  virtual std::string ExecuteComplex(const std::string& line);
  virtual std::string ExecuteInNamespace(const std::string& nameSpace, const std::string& line);

  // The evaluated parameter part of a line, or NULL when the line has none.
  // The caller owns the result.
  CConsoleParams* ParseParams(const std::string& line);

  // Takes ownership of the variable; replaces one with the same name.
  void AddVariable(const std::string& name, IVariableRef* variable);
  // Wraps a program variable (not owned) in a writable reference.
  template <class T>
  typename std::enable_if<!std::is_base_of<IVariableRef, T>::value>::type AddVariable(
      const std::string& name, T* variable) {
    AddVariable(name, static_cast<IVariableRef*>(new CVariableRef<T>(name, variable, false)));
  }
  void RemoveVariable(const std::string& name);
  void SetVariable(const std::string& name, const std::string& value);
  std::string GetVariableValue(const std::string& name) const;
  IVariableRef* FindVariable(const std::string& name) const;

 protected:
  std::string MakeKey(const std::string& name) const;

 private:
  CConsole(const CConsole&) = delete;
  CConsole& operator=(const CConsole&) = delete;

  CommandMap myCommands;
  VariableMap myVariables;
  bool myCaseSensitive;
};

}  // namespace vorn

#endif
