#ifndef VORN_CONSOLE_CCONSOLEPARAMS_H
#define VORN_CONSOLE_CCONSOLEPARAMS_H

#include <memory>
#include <string>
#include <vector>

namespace vorn {

// One console parameter. The base class is the empty parameter (type 0).
class CConsoleParam {
 public:
  enum { TYPE_EMPTY = 0, TYPE_STRING = 1, TYPE_NUMBER = 2 };

  virtual ~CConsoleParam() {}

  virtual std::string GetString() const { return ""; }
  virtual double GetNumber() const { return 0; }
  virtual void SetString(const std::string& text) { (void)text; }
  virtual void SetNumber(double number) { (void)number; }
  virtual int GetType() const { return TYPE_EMPTY; }
  virtual bool IsType(int type) const { return type == GetType(); }
};

class CConsoleParamString : public CConsoleParam {
 public:
  explicit CConsoleParamString(const std::string& text = "") : myText(text) {}

  std::string GetString() const override { return myText; }
  // The text read as a double; 0 when it does not begin with a number, the
  // largest double of the sign when it is out of range.
  double GetNumber() const override;
  void SetString(const std::string& text) override { myText = text; }
  void SetNumber(double number) override;
  int GetType() const override { return TYPE_STRING; }

 private:
  std::string myText;
};

class CConsoleParamNumber : public CConsoleParam {
 public:
  explicit CConsoleParamNumber(double number = 0) : myNumber(number) {}

  // Six significant digits, as a stream inserts a double.
  std::string GetString() const override;
  double GetNumber() const override { return myNumber; }
  // A text that is no number leaves the number unchanged.
  void SetString(const std::string& text) override;
  void SetNumber(double number) override { myNumber = number; }
  int GetType() const override { return TYPE_NUMBER; }

 private:
  double myNumber;
};

// Ordered list of owned parameters. An index at or beyond the count reads
// as an empty parameter ("" and 0).
class CConsoleParams {
 public:
  CConsoleParams() {}
  CConsoleParams(const CConsoleParams& other);
  CConsoleParams& operator=(const CConsoleParams& other);
  ~CConsoleParams();

  int GetParamCount() const { return static_cast<int>(myParams.size()); }
  CConsoleParam* Get(int index) const;
  int GetType(int index) const { return Get(index)->GetType(); }
  bool IsType(int index, int type) const { return Get(index)->IsType(type); }
  double GetNumber(int index) const { return Get(index)->GetNumber(); }
  std::string GetString(int index) const { return Get(index)->GetString(); }

  // The checks commands make before they read a parameter; false for an
  // index at or beyond the count.
  bool IsString(int index) const { return IsType(index, CConsoleParam::TYPE_STRING); }
  bool IsNumber(int index) const { return IsType(index, CConsoleParam::TYPE_NUMBER); }
  // The number truncated toward zero; NaN gives 0, numbers beyond the int
  // range give INT_MIN or INT_MAX.
  int GetInt(int index) const;

  void AddString(const std::string& text);
  void AddNumber(double number);
  void AddEmpty();
  // Appends a copy of the parameter, of the same type.
  void Add(const CConsoleParam* param);
  void PopFront();
  void Clear();

 private:
  std::vector<std::unique_ptr<CConsoleParam> > myParams;
};

}  // namespace vorn

#endif
