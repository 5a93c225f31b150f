package com.quorvel.tindra;

import java.util.ArrayList;
import java.util.List;

// The test's stand-in for the app's activity: it records every static call the library
// makes, answers as the test tells it, and calls the library's callbacks, which the JVM
// finds in libtindra.so by their exported names.
public class AppActivity {
    static {
        System.loadLibrary("tindra");
    }

    private static final List<String> calls = new ArrayList<>();
    private static String lastText = "";
    private static String buildNumberAnswer = null;
    private static String imagePathAnswer = null;
    private static String throwingMethod = "";
    private static Integer permissionAnswer = null;  // null: beginShareRoutine does not answer
    private static Boolean copyAnswer = null;        // null: copyImageToExtDir does not answer

    // --- what the library calls ---

    public static String buildNumber() {
        record("buildNumber");
        return buildNumberAnswer;
    }

    public static void openUrl(String url) {
        record("openUrl", url);
    }

    public static void sendNotification(int delay, String message, String id, String extra) {
        record("sendNotification", String.valueOf(delay), message, id, extra);
    }

    public static void removeAllNotifications() {
        record("removeAllNotifications");
    }

    public static void logEvent(String category, String action, String label) {
        record("logEvent", category, action, label);
    }

    public static void showAlert(int id, String title, String message, String first,
                                 String second) {
        record("showAlert", String.valueOf(id), title, message, first, second);
    }

    public static void onRatings(String first, String second) {
        record("onRatings", first, second);
    }

    public static void beginShareRoutine() {
        record("beginShareRoutine");
        if (permissionAnswer != null) nativeOnRequestAndroidPermissionsResult(42, permissionAnswer);
    }

    public static void copyImageToExtDir() {
        record("copyImageToExtDir");
        if (copyAnswer != null) doFinishSharing(copyAnswer);
    }

    public static String getImagePath() {
        record("getImagePath");
        return imagePathAnswer;
    }

    public static void finishShare(String text) {
        record("finishShare", text);
    }

    // --- the library's callbacks ---

    static native void sendEvent(int code);

    static native void nativeOnRequestAndroidPermissionsResult(int requestCode, int result);

    static native void doFinishSharing(boolean withImage);

    // --- for the tests ---

    public static synchronized void reset() {
        calls.clear();
        lastText = "";
        buildNumberAnswer = null;
        imagePathAnswer = null;
        throwingMethod = "";
        permissionAnswer = null;
        copyAnswer = null;
    }

    public static synchronized String[] calls() {
        return calls.toArray(new String[0]);
    }

    public static void answerBuildNumber(String answer) {
        buildNumberAnswer = answer;
    }

    public static void answerImagePath(String answer) {
        imagePathAnswer = answer;
    }

    public static void answerShareRoutine(int permission, boolean copied) {
        permissionAnswer = permission;
        copyAnswer = copied;
    }

    public static void throwIn(String method) {
        throwingMethod = method;
    }

    // The last text argument received, as code points ("65 1F95A"), and its length in UTF-16
    // units: what arrived, without trusting the library's own decoding.
    public static synchronized String lastTextCodePoints() {
        StringBuilder points = new StringBuilder();
        lastText.codePoints().forEach(c -> {
            if (points.length() > 0) points.append(' ');
            points.append(Integer.toHexString(c).toUpperCase());
        });
        return points.toString();
    }

    public static synchronized int lastTextLength() {
        return lastText.length();
    }

    // Answers the alert from a thread of Java's own, as a real activity's UI thread would.
    public static void sendEventFromThread(int code) throws InterruptedException {
        Thread ui = new Thread(() -> sendEvent(code));
        ui.start();
        ui.join();
    }

    private static synchronized void record(String method, String... args) {
        calls.add(method + "(" + String.join(", ", args) + ")");
        if (args.length > 0) lastText = args[args.length - 1] == null ? "" : args[args.length - 1];
        if (method.equals(throwingMethod)) throw new IllegalStateException("asked to throw");
    }
}
