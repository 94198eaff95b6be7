// The Java native methods of org.karvo3.util.tovrik.Tovrikon.  Each one only
// forwards: texts arrive as raw addresses of NUL-terminated texts placed in
// native memory by the Java side, text results go back as addresses of the
// library's own buffers (0 for NULL).  Nothing may escape into the JVM, so
// every call is fenced; a failure inside is reported as the dialog's own
// failure result.
#include "tovrikon.h"

#include <cstdint>
#include <jni.h>

namespace {

// The Java loader reads a library's version from this mark without loading
// it, so that a copy of another version is never bound to the class.
[[gnu::used]] char const kVersionMark[] = "tovrik_version=" TOVRIK_VERSION;

char const* text(jlong aAddress) {
    return reinterpret_cast<char const*>(static_cast<std::uintptr_t>(aAddress));
}

// An array of text addresses, such as the filter patterns.
char const* const* texts(jlong aAddress) {
    return reinterpret_cast<char const* const*>(static_cast<std::uintptr_t>(aAddress));
}

jlong address(char const* aText) {
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(aText));
}

} // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1getGlobalChar(JNIEnv*, jclass,
                                                                                    jlong aName) {
    try {
        return address(tovrik_getGlobalChar(text(aName)));
    } catch (...) {
        return 0;
    }
}

JNIEXPORT jint JNICALL Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1getGlobalInt(JNIEnv*, jclass,
                                                                                  jlong aName) {
    try {
        return tovrik_getGlobalInt(text(aName));
    } catch (...) {
        return -1;
    }
}

JNIEXPORT jint JNICALL Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1setGlobalInt(JNIEnv*, jclass,
                                                                                  jlong aName,
                                                                                  jint aValue) {
    try {
        return tovrik_setGlobalInt(text(aName), aValue);
    } catch (...) {
        return -1;
    }
}

JNIEXPORT jint JNICALL Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1messageBox(
    JNIEnv*, jclass, jlong aTitle, jlong aMessage, jlong aDialogType, jlong aIconType,
    jint aDefaultButton) {
    try {
        return tovrik_messageBox(text(aTitle), text(aMessage), text(aDialogType), text(aIconType),
                                 aDefaultButton);
    } catch (...) {
        return 0;
    }
}

JNIEXPORT jlong JNICALL Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1inputBox(
    JNIEnv*, jclass, jlong aTitle, jlong aMessage, jlong aDefaultInput) {
    try {
        return address(tovrik_inputBox(text(aTitle), text(aMessage), text(aDefaultInput)));
    } catch (...) {
        return 0;
    }
}

// defaultRGB and resultRGB are addresses of three bytes each.
JNIEXPORT jlong JNICALL Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1colorChooser(
    JNIEnv*, jclass, jlong aTitle, jlong aDefaultHexRGB, jlong aDefaultRGB, jlong aResultRGB) {
    try {
        return address(tovrik_colorChooser(
            text(aTitle), text(aDefaultHexRGB),
            reinterpret_cast<unsigned char const*>(static_cast<std::uintptr_t>(aDefaultRGB)),
            reinterpret_cast<unsigned char*>(static_cast<std::uintptr_t>(aResultRGB))));
    } catch (...) {
        return 0;
    }
}

JNIEXPORT jlong JNICALL Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1saveFileDialog(
    JNIEnv*, jclass, jlong aTitle, jlong aDefaultPath, jint aFilterCount, jlong aFilterPatterns,
    jlong aFilterDescription) {
    try {
        return address(tovrik_saveFileDialog(text(aTitle), text(aDefaultPath), aFilterCount,
                                             texts(aFilterPatterns), text(aFilterDescription)));
    } catch (...) {
        return 0;
    }
}

JNIEXPORT jlong JNICALL Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1openFileDialog(
    JNIEnv*, jclass, jlong aTitle, jlong aDefaultPath, jint aFilterCount, jlong aFilterPatterns,
    jlong aFilterDescription, jint aMultipleSelection) {
    try {
        return address(tovrik_openFileDialog(text(aTitle), text(aDefaultPath), aFilterCount,
                                             texts(aFilterPatterns), text(aFilterDescription),
                                             aMultipleSelection));
    } catch (...) {
        return 0;
    }
}

JNIEXPORT jlong JNICALL Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1selectFolderDialog(
    JNIEnv*, jclass, jlong aTitle, jlong aDefaultPath) {
    try {
        return address(tovrik_selectFolderDialog(text(aTitle), text(aDefaultPath)));
    } catch (...) {
        return 0;
    }
}

JNIEXPORT jint JNICALL Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1notifyPopup(JNIEnv*, jclass,
                                                                                 jlong aTitle,
                                                                                 jlong aMessage,
                                                                                 jlong aIconType) {
    try {
        return tovrik_notifyPopup(text(aTitle), text(aMessage), text(aIconType));
    } catch (...) {
        return 0;
    }
}

JNIEXPORT void JNICALL Java_org_karvo3_util_tovrik_Tovrikon_tovrik_1beep(JNIEnv*, jclass) {
    try {
        tovrik_beep();
    } catch (...) {
    }
}

// The one entry point that another thread may call while a dialog runs.
JNIEXPORT jint JNICALL Java_org_karvo3_util_tovrik_Tovrikon_tovrik_1cancel(JNIEnv*, jclass) {
    try {
        return tovrik_cancel();
    } catch (...) {
        return 0;
    }
}

} // extern "C"
