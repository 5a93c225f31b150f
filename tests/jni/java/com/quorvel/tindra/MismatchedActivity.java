package com.quorvel.tindra;

// An activity whose methods have the right names and the wrong signatures.
public class MismatchedActivity {
    public static int buildNumber() {
        return 318;
    }

    public static void openUrl(int url) {}

    public static void logEvent(String category, String action) {}

    public static void showAlert(String message) {}

    public static String onRatings(String first, String second) {
        return first;
    }

    public static void removeAllNotifications(int id) {}

    public void beginShareRoutine() {}  // not static

    public static byte[] getImagePath() {
        return new byte[0];
    }
}
