#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/frame/AfxExceptions.h>
#include <ktgeo/platform/frame/DebugOutput.h>
#include <ktgeo/platform/frame/ExtensionModule.h>
#include <ktgeo/platform/frame/MessageBox.h>

namespace {

struct ShownMessage {
  std::wstring text;
  UINT type;
  UINT helpId;
};

TEST(FrameMessageBox, HandlersReplaceAndRestore) {
  std::vector<ShownMessage> outer;
  std::vector<std::wstring> inner;
  {
    MessageBoxHandlerScope outerScope([&outer](const wchar_t* text, UINT type, UINT helpId) {
      outer.push_back({text, type, helpId});
      return 7;
    });
    EXPECT_EQ(AfxMessageBox(L"线分解逻辑错误"), 7);
    {
      MessageBoxHandlerScope innerScope([&inner](const wchar_t* text, UINT, UINT) {
        inner.push_back(text);
        return IDOK;
      });
      EXPECT_EQ(AfxMessageBox(L"inner", MB_OK, 0), IDOK);
    }
    EXPECT_EQ(AfxMessageBox(nullptr, 3, 9), 7);
  }
  ASSERT_EQ(outer.size(), 2u);
  EXPECT_EQ(outer[0].text, L"线分解逻辑错误");
  EXPECT_EQ(outer[0].type, MB_OK);
  EXPECT_EQ(outer[0].helpId, 0u);
  EXPECT_EQ(outer[1].text, L"");
  EXPECT_EQ(outer[1].type, 3u);
  EXPECT_EQ(outer[1].helpId, 9u);
  EXPECT_EQ(inner, std::vector<std::wstring>{L"inner"});

  testing::internal::CaptureStderr();
  const int answer = AfxMessageBox(L"内部分析错误!!!!!!!");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "内部分析错误!!!!!!!\n");
  EXPECT_EQ(answer, IDOK);
}

TEST(FrameDebugOutput, HandlersReplaceAndRestore) {
  std::wstring written;
  {
    DebugOutputHandlerScope scope([&written](const wchar_t* text) { written += text; });
    OutputDebugStringW(L"*****************顶点个数3*****************\r\n");
    OutputDebugStringW(nullptr);
    {
      DebugOutputHandlerScope defaultScope(nullptr);
      testing::internal::CaptureStderr();
      OutputDebugStringW(L"0\t1.000,2.000,3.000\r\n");
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "0\t1.000,2.000,3.000\r\n");
    }
    OutputDebugStringW(L"4\r\n");
  }
  EXPECT_EQ(written, L"*****************顶点个数3*****************\r\n4\r\n");
}

TEST(FrameExtensionModule, ChainHoldsTheLibrariesOfInitialisedModules) {
  static AFX_EXTENSION_MODULE module;  // zero-initialised, as a module's record is
  int handle = 0;
  const int before = CDynLinkLibrary::GetChainLength();

  EXPECT_FALSE(AfxInitExtensionModule(module, nullptr));
  EXPECT_FALSE(module.bInitialized);
  ASSERT_TRUE(AfxInitExtensionModule(module, &handle));
  EXPECT_TRUE(module.bInitialized);
  EXPECT_EQ(module.hModule, &handle);
  EXPECT_EQ(module.hResource, &handle);
  EXPECT_TRUE(AfxInitExtensionModule(module, &handle));

  const CDynLinkLibrary* first = new CDynLinkLibrary(module, FALSE);
  const CDynLinkLibrary* second = new CDynLinkLibrary(module, TRUE);
  ASSERT_EQ(CDynLinkLibrary::GetChainLength(), before + 2);
  EXPECT_EQ(CDynLinkLibrary::GetChainAt(before), first);
  EXPECT_EQ(CDynLinkLibrary::GetChainAt(before + 1), second);
  EXPECT_EQ(CDynLinkLibrary::GetChainAt(before + 2), nullptr);
  EXPECT_EQ(CDynLinkLibrary::GetChainAt(-1), nullptr);
  EXPECT_EQ(first->GetModuleHandle(), &handle);
  EXPECT_EQ(&first->GetModule(), &module);
  EXPECT_FALSE(first->IsSystem());
  EXPECT_TRUE(second->IsSystem());

  delete second;  // a library deleted directly leaves the chain too
  EXPECT_EQ(CDynLinkLibrary::GetChainLength(), before + 1);

  AfxTermExtensionModule(module, FALSE);
  EXPECT_EQ(CDynLinkLibrary::GetChainLength(), before);
  EXPECT_FALSE(module.bInitialized);
  EXPECT_EQ(module.hModule, nullptr);
  AfxTermExtensionModule(module, FALSE);
  EXPECT_EQ(CDynLinkLibrary::GetChainLength(), before);
}

TEST(FrameExceptions, ThrowersRaiseTheirKinds) {
  EXPECT_THROW(AfxThrowMemoryException(), CMemoryException);
  EXPECT_THROW(AfxThrowInvalidArgException(), CInvalidArgException);
  try {
    AfxThrowArchiveException(CArchiveException::endOfFile, L"scene.bin");
  } catch (const CArchiveException& error) {
    EXPECT_EQ(error.m_cause, CArchiveException::endOfFile);
    EXPECT_EQ(error.m_strFileName, L"scene.bin");
  }
  try {
    AfxThrowOleException(E_INVALIDARG);
  } catch (const COleException& error) {
    EXPECT_EQ(error.m_sc, E_INVALIDARG);
    EXPECT_LT(error.m_sc, 0);
  }
  // Every kind is a CException and a standard exception.
  EXPECT_THROW(AfxThrowArchiveException(CArchiveException::genericException, nullptr), CException);
  EXPECT_THROW(AfxThrowOleException(E_FAIL), std::exception);
}

}  // namespace
