/*
 * Checks that ComPtr's Put takes over exactly the reference a call hands out, and that the live
 * count follows. Each test notes the count first and compares it afterwards, so references held
 * elsewhere do not matter.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <msxml2.h>
#include <objidl.h>

#include "common/ComHolders.h"
#include "common/LiveCounts.h"

namespace {

// A real COM object of the system's own: a stream over memory it allocates itself.
ComPtr<IStream> MakeStream()
{
    ComPtr<IStream> stream;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), S_OK);
    return stream;
}

// The references the object holds, read by adding one and releasing it again.
ULONG ReferencesOf(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

}  // namespace

TEST(ComPtrPut, OwnsAndCountsWhatTheCallBrings)
{
    const long before = LiveCount(Owned::ComReference);
    {
        const ComPtr<IStream> stream = MakeStream();
        ASSERT_TRUE(stream);
        EXPECT_EQ(LiveCount(Owned::ComReference), before + 1);
        // One reference means that the holder adopted the one from the call and added none of its
        // own.
        EXPECT_EQ(ReferencesOf(stream.Get()), 1u);
    }
    EXPECT_EQ(LiveCount(Owned::ComReference), before);
}

TEST(ComPtrPut, ReleasesTheEarlierReferenceFirst)
{
    ComPtr<IStream> first = MakeStream();
    IStream* earlier = first.Get();
    // This extra reference keeps the earlier object alive after the holder lets go, so that the
    // last Release can be asked for its result. It is taken by hand and is not part of the count.
    earlier->AddRef();
    const long before = LiveCount(Owned::ComReference);
    // Through the void** of QueryInterface: the holder's own object is asked for itself.
    ComPtr<IStream> other = MakeStream();
    ASSERT_EQ(other->QueryInterface(IID_IStream, first.Put()), S_OK);
    EXPECT_EQ(first.Get(), other.Get());
    EXPECT_EQ(LiveCount(Owned::ComReference), before + 1) << "other's own, and first's new one for its earlier one";
    EXPECT_EQ(earlier->Release(), 0u) << "the holder released its reference to the earlier object";
}

TEST(ComPtrPut, AFailedCallLeavesNothingToCount)
{
    const ComPtr<IStream> stream = MakeStream();
    const long before = LiveCount(Owned::ComReference);
    ComPtr<IXMLDOMDocument> document;
    // A memory stream does not offer this interface, so the call fails and stores null in the
    // holder.
    EXPECT_EQ(stream->QueryInterface(IID_IXMLDOMDocument, document.Put()), E_NOINTERFACE);
    EXPECT_FALSE(document);
    EXPECT_EQ(LiveCount(Owned::ComReference), before);
}

TEST(ComPtrPut, CountsWhenTheStatementFailsAfterTheCall)
{
    const long before = LiveCount(Owned::ComReference);
    {
        ComPtr<IStream> stream;
        // The object is stored before the throw, so the holder must own and count it although the
        // statement never completes.
        const auto fillThenThrow = [](IStream** out) {
            CreateStreamOnHGlobal(nullptr, TRUE, out);
            throw 1;
        };
        EXPECT_THROW(fillThenThrow(stream.Put()), int);
        ASSERT_TRUE(stream);
        EXPECT_EQ(LiveCount(Owned::ComReference), before + 1);
    }
    EXPECT_EQ(LiveCount(Owned::ComReference), before);
}
